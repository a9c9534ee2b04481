#!/usr/bin/env python3
"""Draws the CODE form's two pages, images/code_page1.screen and code_page2.screen.

The coders' pages are green: questions fade from light green through green to dark
grey, and small tags mark where each group of questions starts. Questions and
placeholders come from the table in app/forms/code_form.cpp.

Run from anywhere, after building form_fields:
    python3 tools/art/code_pages.py [--check] [--form-fields PATH]
(--check: only say whether the committed images are as drawn; see form_art.py).
"""

from form_art import CODE_LABEL_COLOURS as GREEN, DOTS, Page, badge, options, read_fields, save, spaced, tag


def page1(fields):
    page = Page()
    spaced(page, 3, 1, "coder", GREEN)
    page.text(3, 2, "application", DOTS)
    badge(page, 33, 2)
    page.text(50, 1, "/* tell us what you can do */", DOTS)
    page.text(70, 2, "-Zol- 1995", DOTS)
    page.rule(3, 1, 80, "Zol Code-Page1", 55, GREEN)
    tag(page, 7, "bbs", 80, GREEN)
    tag(page, 13, "where", 80, GREEN)
    tag(page, 15, "hardware", 80, GREEN)
    tag(page, 21, "languages", 80, GREEN)
    page.draw_fields(fields, GREEN)
    return page


def page2(fields):
    page = Page()
    page.rule(2, 1, 80, "Zol Code-Page2", 56, GREEN)
    tag(page, 4, "history", 80, GREEN)
    tag(page, 10, "know-how", 80, GREEN)
    page.question(6, 14, "On a scale from one to one-hundred how would you rate yourself on", GREEN)
    tag(page, 19, "output", 80, GREEN)
    tag(page, 23, "send it in!", 80, GREEN)
    page.draw_fields(fields, GREEN)
    return page


def main():
    arguments = options()
    pages = read_fields("CODE", arguments.form_fields)
    save(page1(pages[0]), "code_page1.screen", arguments.check)
    save(page2(pages[1]), "code_page2.screen", arguments.check)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the LIT form's two pages, images/lit_page1.screen and lit_page2.screen.

Questions fade from white through grey to dark grey under the group's emblem; small
tags mark where each group of questions starts. Questions and placeholders come from
the table in app/forms/lit_form.cpp.

Run from anywhere, after building form_fields:
    python3 tools/art/lit_pages.py [--check] [--form-fields PATH]
(--check: only say whether the committed images are as drawn; see form_art.py).
"""

from form_art import DOTS, Page, badge, options, read_fields, save, spaced, tag


def page1(fields):
    page = Page()
    spaced(page, 3, 1, "literature")
    page.text(3, 2, "application", DOTS)
    badge(page, 33, 8)
    page.text(52, 1, "words are art too", DOTS)
    page.text(70, 2, "-Zol- 1995", DOTS)
    page.rule(3, 1, 80, "Zol LiT page 1", 51)
    tag(page, 7, "bbs", 80)
    tag(page, 13, "you", 80)
    tag(page, 16, "hardware", 80)
    tag(page, 20, "attitude", 80)
    page.draw_fields(fields)
    return page


def page2(fields):
    page = Page()
    page.rule(2, 1, 78, "Zol LiT page 2", 47)
    tag(page, 9, "writing", 78)
    tag(page, 15, "taste", 78)
    tag(page, 21, "send it in!", 78)
    page.put(62, 14, ".", DOTS)  # the question's full stop after its placeholder
    page.draw_fields(fields)
    return page


def main():
    arguments = options()
    pages = read_fields("LIT", arguments.form_fields)
    save(page1(pages[0]), "lit_page1.screen", arguments.check)
    save(page2(pages[1]), "lit_page2.screen", arguments.check)


if __name__ == "__main__":
    main()

// The fixture of the catalogue, list window and program flow tests: the viewer fixture
// (memory console, temporary current directory) with every viewer state fresh, files
// with SAUCE records, and a watch that tells which files were opened.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "list_window.h"
#include "viewer_flow.h"
#include "viewer_test.h"

// A 128-byte SAUCE record with the title and author (blank padded, as the standard
// stores them unless the test gives the padding itself).
inline std::string sauce_record(std::string_view title, std::string_view author)
{
    std::string record(128, '\0');
    record.replace(0, 7, "SAUCE00");
    std::string padded_title(title);
    padded_title.resize(35, ' ');
    std::string padded_author(author);
    padded_author.resize(20, ' ');
    record.replace(7, 35, padded_title);
    record.replace(42, 20, padded_author);
    return record;
}

// The files of the current directory opened since the last call, once per open, in
// order. inotify reports every open as it happens; the closes are watched too so that
// two opens of one file are never merged into one event.
class OpenWatch {
public:
    OpenWatch()
    {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, ".", IN_OPEN | IN_CLOSE);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0) close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool ok() const { return fd_ >= 0; }

    std::vector<std::string> opened()
    {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) && !(event->mask & IN_ISDIR) && event->len > 0)
                    names.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }
    int count() { return static_cast<int>(opened().size()); }

private:
    int fd_ = -1;
};

class ReleaseTest : public ViewerTest {
protected:
    // For the next case of a table: an empty directory, fresh state and screen.
    void start_case()
    {
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
        reset_viewer_state();
        start_text_screen(console);
    }
    static void write_release(const std::string& name, std::string_view title, std::string_view author,
                              std::string_view body = "Some text.\r\n")
    {
        write_file(name, std::string(body) + '\x1a' + sauce_record(title, author));
    }
    static std::string slot_name(int slot) { return std::string(catalogue_slot(slot).Name.view()); }
};

// A new file's temporary file as the handler of a signal that ends the program finds
// it: removable from the moment it has been made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "new_file.h"
#include "temp_directory.h"

namespace {

TEST(NewFile, ASignalRemovesTheTemporaryFileFromTheMomentItIsMade)
{
    TempDirectory dir;
    std::string made;
    bool left = true;
    const NewFileResult result = write_new_file(
        "out.png", 0644, Placing::never_replacing, [](int fd) { return ::write(fd, "x", 1) == 1; },
        [&](const char* temporary) {
            made = temporary;
            const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            remove_unfinished_file(); // what the handler of a signal that comes now does
            left = std::filesystem::exists(made);
            return fd;
        });
    EXPECT_FALSE(left) << made;
    // (the program ends by the signal; left to go on, the write finds its file gone)
    EXPECT_EQ(result.outcome, NewFileResult::not_written);
    EXPECT_FALSE(std::filesystem::exists("out.png"));
}

} // namespace

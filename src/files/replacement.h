// The one way in which a user's file is written. The new contents go to a temporary file beside
// it, which is checked, synced and renamed over it. Whatever happens on the way, a full disk or a
// power cut, the file is either the old one or the new one.
//
// A file that grows for as long as the program runs, as a recording does, can take the old one's place
// early and go on growing there; it then holds whatever was flushed when the program is killed.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "base/stdio_file.h"
#include "base/types.h"

namespace qova {

class FileReplacement {
public:
    // Null when the file cannot be written; errno then says why.
    static std::unique_ptr<FileReplacement> begin(const std::string& path);

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Without a commit, discards what was written, and tells the user if a write had failed.
    ~FileReplacement();

    size_t write(std::span<const u8> bytes);
    // Starts the new contents with the old ones, so that lines of text can be added to them.
    void keep_old_lines();
    std::FILE* stream() const { return stream_.get(); }

    // Puts the new file in place, or tells the user why it could not.
    [[nodiscard]] bool commit();

    // Puts what was written so far in the old file's place, synced, and keeps writing there; commit then
    // syncs the rest. When it cannot, the old file stays, and the user is told.
    [[nodiscard]] bool put_in_place();
    // Hands what was written to the system, which keeps it when the program is killed or crashes.
    void flush();

private:
    FileReplacement(std::string path, std::string temporary_path, StdioFile stream);
    void note_failure();
    void report_once();

    std::string path_;
    std::string temporary_path_;  // empty once in place
    StdioFile stream_;
    int error_ = 0;  // errno of the first step that failed
    bool reported_ = false;
};

// Tells the user, on the screen and on standard error, that a file was not saved, and why.
void report_write_failure(const std::string& path, int error);
void report_not_saved(const std::string& path, const std::string& why);

// Whether that has ever been needed. The last files are saved when there is no screen to say so on, and
// standard error may go unread, so the exit status tells as well.
bool any_write_failed();

}  // namespace qova

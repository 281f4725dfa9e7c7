// The files that are there but could not be read in this run: a mode that keeps the user out, or a read that
// failed part way, as on a failing disk. A reader goes on as if such a file were missing. What it then holds
// is not what the file holds, so the file is never saved over: it stays as it was, for the player to rescue.
#pragma once

#include <string>

namespace qova {

// Tells the user, once a file, on standard error: "error: could not read PATH: REASON".
void report_read_failure(const std::string& path, int error);

// The errno of the read that failed on the file in this run, by whatever name or link it is reached; 0 when
// none did.
int read_failure_of(const std::string& path);

// Whether any read has failed since the program started. The run then ends with status 1.
bool any_read_failed();

// A new run reads its files anew.
void forget_read_failures();

}  // namespace qova

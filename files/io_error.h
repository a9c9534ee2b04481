// The classic PC run-time error numbers of failed file operations, for the run-time
// error report that ends a program after a disk failure it does not handle itself.
#pragma once

// The number for an errno value; fallback for errors that have no closer match
// (101 disk write error for writes, 100 disk read error for reads).
int io_error_number(int errno_value, int fallback);

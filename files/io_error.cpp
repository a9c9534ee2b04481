#include "io_error.h"

#include <cerrno>

int io_error_number(int errno_value, int fallback)
{
    switch (errno_value) {
    case ENOENT: return 2;        // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return 3;        // path not found: also a name the file system rejects
    case EMFILE:
    case ENFILE: return 4;        // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return 5;       // access denied
    case ENOMEM: return 203;      // out of memory
    case EROFS: return 150;       // disk is write-protected
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;       // disk write error: the disk is full
    default: return fallback;
    }
}

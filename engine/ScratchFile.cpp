#include "ScratchFile.h"

#include <cerrno>

#include <unistd.h>

namespace vintrel {

bool removeFile(const std::string& path)
{
    // unlink() never removes a folder, not even an empty one: a folder of that name is no file of
    // the engine's.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace vintrel

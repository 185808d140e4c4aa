// A real disk file system for tests that a tmpfs does not stand for (its reservations and their undo
// behave as a disk's): an ext4 image of a few MB loop-mounted on a fresh directory while the object
// lives. Only root can mount; elsewhere, or without mkfs.ext4 and loop devices, available() is false
// and reason() says why, so a test can skip with its reason.
#pragma once

#include "TempCwd.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace qrl::test {

class SmallExt4 {
public:
    explicit SmallExt4(std::size_t megabytes = 16)
    {
        if (::geteuid() != 0) {
            m_reason = "loop-mounting a small ext4 needs root";
            return;
        }
        const std::string image = m_image.file("disk.ext4");
        const std::string make = "mkfs.ext4 -q -F -m 0 -O ^has_journal '" + image + "' " +
                                 std::to_string(megabytes) + "M >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            m_reason = "mkfs.ext4 could not make an image here";
            return;
        }
        const std::string mount = "mount -o loop '" + image + "' '" + m_dir.path() + "' >/dev/null 2>&1";
        if (std::system(mount.c_str()) != 0) {
            m_reason = "a loop mount of an ext4 image was refused here";
            return;
        }
        m_mounted = true;
    }
    ~SmallExt4()
    {
        if (m_mounted)
            ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    SmallExt4(const SmallExt4&) = delete;
    SmallExt4& operator=(const SmallExt4&) = delete;

    bool available() const { return m_mounted; }
    const std::string& reason() const { return m_reason; }
    const std::string& path() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }

private:
    TempDirectory m_image;
    TempDirectory m_dir;
    bool m_mounted = false;
    std::string m_reason;
};

} // namespace qrl::test

#pragma once
// Makes a file or a folder take no writes, even from root (which ignores permission bits): the
// file system's immutable flag where the process may set it, else the permission bits when the
// process is not root. The guard puts everything back when it goes.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bj::test {

class ReadOnly {
public:
    ReadOnly() = default;
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    ~ReadOnly() { release(); }

    // False when this machine offers no way to make `path` refuse root's writes.
    bool make(const std::filesystem::path& path) {
        if (setImmutable(path, true)) {
            immutable_.push_back(path);
            return true;
        }
        if (::geteuid() == 0) return false;
        std::error_code ec;
        auto before = std::filesystem::status(path, ec).permissions();
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove, ec);
        if (ec) return false;
        modes_.push_back({path, before});
        return true;
    }
    void release() {
        for (const auto& path : immutable_) setImmutable(path, false);
        immutable_.clear();
        std::error_code ec;
        for (const auto& [path, mode] : modes_) std::filesystem::permissions(path, mode, ec);
        modes_.clear();
    }

private:
    static bool setImmutable(const std::filesystem::path& path, bool on) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::vector<std::filesystem::path> immutable_;
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> modes_;
};

}  // namespace bj::test

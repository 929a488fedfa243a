/*
 * Finds the app's folders, checks names before joining them to a folder, and reads and replaces
 * whole files. configureFolders has to run first, because folderPath and pathFor use the paths it
 * stores. Replacement goes through AtomicFile, where an open descriptor means the side file is
 * still being written: a failed write, discard and commit all reset it to -1, and later calls then
 * have no effect. The folders, the system information and the idle timer flag are process-wide
 * state without locking.
 */
#include "engine/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// Indexed by the value of Folder, so the size must match the enum.
std::string folders[3];
SystemInfo info;
bool idleTimerOn = true;

// Works on the text and does not resolve symbolic links: /a/b/../c/ becomes /a/c. A lone / is
// kept.
std::string absoluteClean(const std::string& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    std::string s = abs.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string defaultDocuments() {
    // The per-user data folder, e.g. ~/.local/share/blackjack/Documents.
    std::string base;
    // SDL hands over ownership of the string, hence SDL_free; without a path the folder goes under
    // the working directory.
    if (char* pref = SDL_GetPrefPath("", "blackjack")) {
        base = pref;
        SDL_free(pref);
    } else {
        base = fs::current_path().string() + "/.blackjack";
    }
    return absoluteClean(base + "/Documents");
}

void makeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) logMessage("cannot create folder " + path + ": " + ec.message());
}
}  // namespace

const std::string& folderPath(Folder folder) { return folders[static_cast<int>(folder)]; }

bool isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return false;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> pathFor(Folder folder, std::string_view name) {
    if (!isSafeRelativeName(name)) return std::nullopt;
    return folderPath(folder) + "/" + std::string(name);
}

std::optional<std::string> readFile(const std::string& path, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on each return path below.
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a folder");
    std::string content;
    // The size is only a hint for the allocation; the loop reads until end of file, so a pipe or a
    // file that has grown meanwhile is still read to its end.
    if (S_ISREG(st.st_mode)) content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

bool writeFile(const std::string& path, std::string_view content) {
    AtomicFile file(path);
    return file.write(content.data(), content.size()) && file.commit();
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

bool copyFile(const std::string& source, const std::string& target) {
    std::string why;
    std::optional<std::string> content = readFile(source, &why);
    if (!content) {
        logMessage("files: cannot read " + source + ": " + why);
        return false;
    }
    if (!writeFile(target, *content)) {
        logMessage("files: cannot write " + target);
        return false;
    }
    return true;
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    // The process id and a count keep side files apart across writers and runs.
    static std::atomic<unsigned long> count{0};
    // The side file sits in the target's folder, which keeps the rename within one file system. A
    // failed open leaves fd_ negative, which good(), write() and commit() report as false.
    side_ = target_ + "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part";
    fd_ = ::open(side_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    // A write may take fewer bytes than asked, so the loop goes on from done; an interrupted call
    // is repeated. Other failures discard the side file.
    for (std::size_t done = 0; fd_ >= 0 && done < size;) {
        ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            discard();
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

bool AtomicFile::commit(bool durable) {
    if (fd_ < 0) return false;
    bool written = !durable || ::fsync(fd_) == 0;
    // close comes first in the expression so that it runs even when fsync failed; its own failure
    // also stops the rename.
    written = ::close(fd_) == 0 && written;
    fd_ = -1;
    std::error_code ec;
    if (written) fs::rename(side_, target_, ec);
    if (written && !ec) return true;
    fs::remove(side_, ec);
    return false;
}

void AtomicFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    fs::remove(side_, ec);
}

const SystemInfo& systemInfo() { return info; }

// Before video is up only the flag is stored and SDL is left alone.
void setIdleTimer(bool enabled) {
    idleTimerOn = enabled;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool idleTimer() { return idleTimerOn; }

namespace files {

// /data/app/Documents gives /data/app/tmp, while /Documents, right under the root, gives
// /Documents/.tmp.
std::string temporaryFolderFor(const std::string& documents) {
    fs::path docs(absoluteClean(documents));
    fs::path tmp = docs.parent_path() / "tmp";
    std::error_code ec;
    fs::path systemTmp = fs::temp_directory_path(ec);
    // Never the system's own temporary folder nor the root: the app deletes what is in it.
    if (docs.parent_path() == docs.root_path() ||
        (!ec && tmp.lexically_normal() == systemTmp.lexically_normal()))
        tmp = docs / ".tmp";
    return tmp.lexically_normal().string();
}

void configureFolders(const FolderConfig& config) {
    // Documents is settled first because the temporary folder may be derived from it. The resource
    // folder is recorded but not created.
    std::string docs =
        config.documents.empty() ? defaultDocuments() : absoluteClean(config.documents);
    std::string tmp =
        config.temporary.empty() ? temporaryFolderFor(docs) : absoluteClean(config.temporary);
    std::string res =
        absoluteClean(config.resource.empty() ? std::string(BJ_RESOURCE_DIR) : config.resource);
    folders[static_cast<int>(Folder::Documents)] = docs;
    folders[static_cast<int>(Folder::Temporary)] = tmp;
    folders[static_cast<int>(Folder::Resource)] = res;
    makeFolder(docs);
    makeFolder(tmp);
}

void setSystemInfo(const SystemInfo& i) {
    info = i;
    // Resets the flag only; no SDL call is made here.
    idleTimerOn = true;
}

}  // namespace files
}  // namespace engine

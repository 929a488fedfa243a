#pragma once
// The app's folders and safe paths inside them, and the system information the app reads.
//
// Documents: the app's persistent files. Temporary: the app's own scratch folder (next to the
// documents folder unless configured; never the system's temporary folder itself). Resource: the
// files the app ships with (BJ_RESOURCE_DIR unless configured).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Folder { Documents, Temporary, Resource };

// The folder's absolute path (no trailing slash).
const std::string& folderPath(Folder folder);

// The path of name inside the folder, or nothing when name would escape it (absolute, "..",
// empty, a NUL) — outside input never picks a file elsewhere. Sub-folders ("html/game.html") are
// fine.
std::optional<std::string> pathFor(Folder folder, std::string_view name);
bool isSafeRelativeName(std::string_view name);

// Whole files. These take plain paths: a name that comes from outside input goes through pathFor
// first.

// The file's bytes, or nothing when it cannot be read; why (when given) then says what was wrong
// ("is a folder", "No such file or directory", ...).
std::optional<std::string> readFile(const std::string& path, std::string* why = nullptr);
// Replaces path with content through an AtomicFile (durable: on disk before it takes the name).
bool writeFile(const std::string& path, std::string_view content);
// True when path is a file that can be opened for reading (a folder is not).
bool fileExists(const std::string& path);
// Copies source to target byte for byte through an AtomicFile; an existing target is replaced
// only once the whole copy is on disk. Failures are logged.
bool copyFile(const std::string& source, const std::string& target);

// A file written under a side name of its own and renamed over its target once whole: a crash or
// a failure leaves the old file or the whole new one, never a half file. Two writers to one
// target never share bytes; the last to commit stays. Dropped before commit, the side file is
// removed.
class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the side file could not be created or a write failed; later writes then fail.
    bool good() const { return fd_ >= 0; }
    bool write(const void* data, std::size_t size);
    // Closes the side file and renames it over the target; durable first flushes it to the disk
    // (worth its wait for the player's data, not for a download that can be fetched again).
    // False: nothing was replaced and the side file is gone.
    bool commit(bool durable = true);
    void discard();
    const std::string& target() const { return target_; }

private:
    std::string target_;
    std::string side_;
    int fd_ = -1;
};

struct SystemInfo {
    // "Win", "Mac OS X", "Android", "iPhone OS", "WinPhone", or "Linux" for a Linux desktop.
    std::string platformName;
    std::string model;                    // "iPhone", "iPad", "Nexus 5", ...
    std::string environment;              // "simulator" or "device"
    int pixelWidth = 0, pixelHeight = 0;  // the screen as held (landscape)
};

const SystemInfo& systemInfo();

// The idle timer: when off, the screen does not dim or lock while the app runs (the screen saver
// is held off). On at start.
void setIdleTimer(bool enabled);
bool idleTimer();

namespace files {
// Engine-internal: set at init from the configuration; creates the folders.
struct FolderConfig {
    std::string documents;  // empty: the platform's per-user data folder
    std::string temporary;  // empty: derived from documents
    std::string resource;   // empty: BJ_RESOURCE_DIR
};
void configureFolders(const FolderConfig& config);
void setSystemInfo(const SystemInfo& info);
// The temporary folder the documents folder implies.
std::string temporaryFolderFor(const std::string& documents);
}  // namespace files

}  // namespace engine

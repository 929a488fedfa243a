#pragma once
// The app's folders and safe paths inside them, and the system information the app reads.
//
// Documents: the app's persistent files. Temporary: the app's own scratch folder (next to the
// documents folder unless configured; never the system's temporary folder itself). Resource: the
// files the app ships with (BJ_RESOURCE_DIR unless configured).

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

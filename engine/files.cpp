#include "engine/files.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string folders[3];
SystemInfo info;
bool idleTimerOn = true;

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

const SystemInfo& systemInfo() { return info; }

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
    idleTimerOn = true;
}

}  // namespace files
}  // namespace engine

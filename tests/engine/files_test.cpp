// Folders, safe paths, device profiles and the command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/profile.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;
namespace fs = std::filesystem;

// Checks how names and folders become paths, how profiles and the command line shape the engine's
// settings, and how whole files are read and replaced. Tests that touch folders or system
// information first make a Harness, which supplies the documents and temporary folders and the
// active profile. The command line test works on a bare EngineConfig instead. Failures are
// expected as empty results, false returns or unloaded images, not as exceptions.
TEST(Files, NamesThatWouldLeaveTheFolderAreRefused) {
    Harness h;
    // A ".." part is refused even where the path would stay inside, as in "a/..", and so is a
    // backslash.
    for (const char* bad :
         {"", "/etc/passwd", "../x", "a/../../b", "a/..", "..", "a\\b", "html/../../x"})
        EXPECT_FALSE(pathFor(Folder::Documents, bad)) << bad;
    // The length must be given, since a string built from the literal alone would stop at the NUL
    // and be the harmless name "a".
    std::string withNul("a\0b", 3);
    EXPECT_FALSE(pathFor(Folder::Documents, withNul));
    // The comparison holds only if a path was returned at all and its text matches.
    EXPECT_EQ(pathFor(Folder::Resource, "html/game.html"),
              folderPath(Folder::Resource) + "/html/game.html");
    EXPECT_EQ(pathFor(Folder::Temporary, "moment.jpg"),
              folderPath(Folder::Temporary) + "/moment.jpg");
    EXPECT_TRUE(pathFor(Folder::Documents, "a..b.txt")) << "dots inside a name are fine";
}

TEST(Files, TheTemporaryFolderIsTheAppsOwn) {
    Harness h;
    EXPECT_TRUE(fs::is_directory(h.documentsDir()));
    EXPECT_TRUE(fs::is_directory(h.temporaryDir()));
    // Both are siblings under one parent, so files written to one do not show up in the other.
    EXPECT_EQ(fs::path(h.temporaryDir()).parent_path(), fs::path(h.documentsDir()).parent_path());
    EXPECT_NE(fs::path(h.temporaryDir()), fs::temp_directory_path());
    // A documents folder right under the root or the system's temporary folder never gives that
    // folder itself.
    EXPECT_EQ(files::temporaryFolderFor("/Documents"), "/Documents/.tmp");
    std::string underTmp = (fs::temp_directory_path() / "docs").string();
    EXPECT_NE(fs::path(files::temporaryFolderFor(underTmp)), fs::temp_directory_path());
}

TEST(Profiles, EachProfileAnswersAsItsPlatform) {
    struct Case {
        const char* profile;
        const char* platform;
        const char* environment;
    };
    for (auto c :
         {Case{"linux", "Linux", "device"}, Case{"windows", "Win", "device"},
          Case{"mac", "Mac OS X", "device"}, Case{"android-phone", "Android", "device"},
          Case{"iphone", "iPhone OS", "device"}, Case{"ipad", "iPhone OS", "device"},
          Case{"winphone", "WinPhone", "device"}, Case{"simulator", "Mac OS X", "simulator"}}) {
        // The harness lives for one pass of the loop, so each profile is gone before the next one
        // is set up.
        Harness h({.profile = c.profile});
        EXPECT_EQ(systemInfo().platformName, c.platform) << c.profile;
        EXPECT_EQ(systemInfo().environment, c.environment) << c.profile;
        EXPECT_EQ(systemInfo().pixelWidth, display::pixelWidth()) << c.profile;
    }
    Harness ipad({.profile = "ipad"});
    EXPECT_EQ(systemInfo().model.substr(0, 2), "iP");
    // A 4:3 screen keeps the width of 960 and gains height: 960 / 4 * 3 = 720.
    EXPECT_EQ(display::contentWidth(), 960);
    EXPECT_EQ(display::contentHeight(), 720);
}

TEST(CommandLine, ProfileSizeAndFoldersOverrideTheDefaults) {
    EngineConfig c;
    std::string error;
    // The size comes before the profile and must still win, so choosing a profile may not
    // overwrite a size already given.
    ASSERT_TRUE(parseCommandLine({"--size", "1920x1080", "--profile", "android-phone",
                                  "--documents", "/x/docs", "--exit-after-first-frame"},
                                 c, error))
        << error;
    EXPECT_EQ(c.profile.info.platformName, "Android");
    EXPECT_EQ(c.profile.info.pixelWidth, 1920);
    EXPECT_EQ(c.profile.info.pixelHeight, 1080);
    EXPECT_EQ(c.documents, "/x/docs");
    EXPECT_TRUE(c.exitAfterFirstFrame);

    // In turn: an unknown profile, a size without numbers, a zero width, a missing height, an
    // option without its value and an unknown option.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--profile", "toaster"},
                                               {"--size", "big"},
                                               {"--size", "0x100"},
                                               {"--size", "100x"},
                                               {"--documents"},
                                               {"--frobnicate"}}) {
        EngineConfig d;
        EXPECT_FALSE(parseCommandLine(bad, d, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Files, ImagesOutsideTheAppsFoldersAreRefused) {
    Harness h;
    // The last path starts in a temporary folder but leads out of it through "..", so comparing
    // the beginning of the text is not enough.
    for (const char* bad : {"../../../etc/passwd", "/etc/passwd", "/tmp/../etc/x.png"}) {
        // A refused path still gives an image object, so callers can use the result without a null
        // check.
        auto img = display::newImage(nullptr, bad);
        EXPECT_FALSE(img->isLoaded()) << bad;
        EXPECT_TRUE(img->path().empty()) << bad;
    }
    EXPECT_TRUE(h.logContains("refused image path"));
    auto missing = display::newImageRect(nullptr, "images/none.png", 50, 60);
    EXPECT_FALSE(missing->isLoaded()) << "a missing picture is an empty image, not a crash";
    // The size asked for is kept even without a picture, so a layout built around the image does
    // not shift.
    EXPECT_DOUBLE_EQ(missing->width, 50);
}

// Every whole-file read and replace in the app goes through these: a failed write must leave the
// old file, and no side file may outlive its writer.
TEST(Files, WholeFilesAreReadAndReplacedWithoutHalfFiles) {
    Harness h;
    const fs::path dir = h.documentsDir();
    const std::string target = (dir / "data.txt").string();
    // Lists every entry, so a side file left behind would show up too. Sorting is needed because
    // directory iteration has no fixed order.
    auto namesInFolder = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    ASSERT_TRUE(writeFile(target, "first"));
    // Seven bytes with a NUL in the middle: contents must be handled by length, not as C strings.
    ASSERT_TRUE(writeFile(target, std::string("se\0cond", 7)));
    EXPECT_EQ(readFile(target), std::string("se\0cond", 7));
    EXPECT_TRUE(fileExists(target));

    {
        // The block ends without a commit, so the destructor must discard the ten bytes and remove
        // any side file.
        AtomicFile dropped(target);
        ASSERT_TRUE(dropped.write("never kept", 10));
    }
    EXPECT_EQ(readFile(target), std::string("se\0cond", 7)) << "an uncommitted write keeps the old";
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"data.txt"});

    std::string why;
    EXPECT_FALSE(readFile(dir.string(), &why));
    EXPECT_EQ(why, "is a folder");
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(fileExists(dir.string()));
    EXPECT_FALSE(readFile((dir / "none").string(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(readFile((dir / "data.txt").string()));

    // A copy from nowhere or into a missing folder fails and replaces nothing.
    EXPECT_FALSE(copyFile((dir / "none").string(), target));
    EXPECT_FALSE(copyFile(target, (dir / "no-folder" / "copy.txt").string()));
    EXPECT_EQ(readFile(target), std::string("se\0cond", 7));
    ASSERT_TRUE(copyFile(target, (dir / "copy.txt").string()));
    EXPECT_EQ(readFile((dir / "copy.txt").string()), std::string("se\0cond", 7));
    // Exactly these two names also shows that the failed copies left no partial file and did not
    // create the missing folder.
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"copy.txt", "data.txt"}));
}

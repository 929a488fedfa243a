// Every image the constants name is a file of the resource folder that SDL_image decodes, so a
// renamed or missing file shows here rather than as an empty picture on some screen.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/image_paths.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "common/coins.h"

namespace bj {
namespace {

struct Surface {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s{nullptr, SDL_FreeSurface};
};

Surface load(const std::string& path) {
    Surface out;
    out.s.reset(IMG_Load((std::string(BJ_SOURCE_DIR) + "/" + path).c_str()));
    return out;
}

void expectLoads(const std::string& path) {
    Surface img = load(path);
    ASSERT_NE(img.s, nullptr) << path << ": " << IMG_GetError();
    EXPECT_GT(img.s->w, 0) << path;
    EXPECT_GT(img.s->h, 0) << path;
}

TEST(Images, EveryNamedFileLoads) {
    const struct {
        const char* name;
        const std::string& path;
    } named[] = {
        {"INFO2", INFO2},
        {"INFO64", INFO64},
        {"HEADER", HEADER},
        {"HALF_ROUND_BUTTON", HALF_ROUND_BUTTON},
        {"FULL_ROUND_BUTTON", FULL_ROUND_BUTTON},
        {"ROUNDED_BUTTON", ROUNDED_BUTTON},
        {"VAL_PIC", VAL_PIC},
        {"EXIT_BUTTON", EXIT_BUTTON},
        {"ACH_CARD", ACH_CARD},
        {"LOCKED_ACH", LOCKED_ACH},
        {"RANDOM", RANDOM},
        {"LOCK_ICON", LOCK_ICON},
        {"ACHIEVED_ICON", ACHIEVED_ICON},
        {"LOCKED_ICON", LOCKED_ICON},
        {"BUTTON_FACEBOOK", BUTTON_FACEBOOK},
        {"BUTTON_CUSTOM", BUTTON_CUSTOM},
        {"BACKCARD", BACKCARD},
        {"IMAGE_DESK", IMAGE_DESK},
        {"WOODEN_EDGE", WOODEN_EDGE},
        {"DEALERS_RACK", DEALERS_RACK},
        {"REFILL_PAPER", REFILL_PAPER},
        {"LEADERBOARDBACK", LEADERBOARDBACK},
        {"LEADERBOARDTILE", LEADERBOARDTILE},
        {"UNKNOWNPIC", UNKNOWNPIC},
        {"LOGO", LOGO},
        {"VANTOR", VANTOR},
        {"BUTTON", BUTTON},
        {"BACK_BUTTON", BACK_BUTTON},
        {"COIN_IMAGE", COIN_IMAGE},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        expectLoads(n.path);
    }
}

// The families the screens build from a prefix and a number.
TEST(Images, EveryNumberedFileLoads) {
    std::vector<std::string> paths;
    for (int n = 1; n <= CARD_BACKS_COUNT; ++n)
        paths.push_back((n < 10 ? ALLBACKCARD0 : ALLBACKCARD) + std::to_string(n) + PNG);
    for (int n = 1; n <= 4; ++n) paths.push_back(BUTTON_TEMPLATE + std::to_string(n) + PNG);
    for (int n = 1; n <= 6; ++n) paths.push_back(CASINO_LOGOS + std::to_string(n) + PNG);
    for (int id = 1; id <= COUNTRY_COUNT; ++id)
        paths.push_back(FLAGS + std::to_string(id) + FLAG_SUFFIX);
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        expectLoads(p);
    }
}

// Faces, backs and the cut card are drawn at the card's size: a file of another shape would be
// stretched on the table.
TEST(Images, CardsHaveTheCardsProportions) {
    std::vector<std::string> paths{ACH_CARD, BACKCARD};
    for (int n = 1; n <= CARD_BACKS_COUNT; ++n)
        paths.push_back((n < 10 ? ALLBACKCARD0 : ALLBACKCARD) + std::to_string(n) + PNG);
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 2; value <= 14; ++value)
            paths.push_back(CARDS + "c" + std::to_string(suit) + "_" + std::to_string(value) + PNG);
    const double ratio = cardSettings.width / cardSettings.height;
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        Surface img = load(p);
        ASSERT_NE(img.s, nullptr) << IMG_GetError();
        EXPECT_NEAR(double(img.s->w) / img.s->h, ratio, 0.01);
    }
}

// Rounded cards, chips and the felt prints need soft edges: a palette file with one transparent
// entry loads with a colour key, and its edges come out jagged and its faint print opaque.
TEST(Images, TransparentImagesKeepSoftEdges) {
    std::vector<std::string> paths{ACH_CARD, BACKCARD, CARDS + "c2_12" + PNG,
                                   "images/tokens/token25.png", "images/tables/bj4.png"};
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        Surface img = load(p);
        ASSERT_NE(img.s, nullptr) << IMG_GetError();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba{
            SDL_ConvertSurfaceFormat(img.s.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
        ASSERT_NE(rgba, nullptr);
        int partial = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) partial += row[4 * x + 3] > 0 && row[4 * x + 3] < 255;
        }
        EXPECT_GT(partial, 0);
    }
}

}  // namespace
}  // namespace bj

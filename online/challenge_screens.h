#pragma once
// The screens of online play after the login: the challenge lobby, the challenge result, the
// player profile, the three player boards, the country board and the top five of a country.
// Each is a Screen of the frame; registerOnlineScreens() registers them under their scene ids.
//
// A request whose reply acts on its screen is the screen's (life().request): it is cancelled and
// its reply dropped when the screen ends, so a late reply never touches a screen that has gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/sharing.h"
#include "engine/bitmap_text.h"
#include "engine/widget.h"
#include "online/protocol.h"
#include "online/row_window.h"
#include "screens/frame.h"

namespace bj {

// A line in an animated bitmap charset (a plain text when the charset is missing), centred or
// aligned at (x, y), tinted with the colour.
engine::ObjectPtr charsetLine(const engine::GroupPtr& parent, const std::string& text, double x,
                              double y, double scale, const Rgb& colour,
                              Align align = Align::Center);
// The text a charsetLine shows.
std::string charsetLineText(const engine::ObjectPtr& line);

// The boards' tiles, tinted dark so white texts read on them, and a selected tab's caption.
inline const Rgb BOARD_TILE_TINT{40, 90, 50};
inline const Rgb TAB_SELECTED{153, 255, 153};

// Grows the object by factor and back by turns, a step every period, while it is shown.
void pulseScale(engine::Lifetime& life, const engine::ObjectPtr& object, double factor,
                engine::TimeMs period);

// The alert of a failed request (a transport error, or an error code with TRY_AGAIN); true
// when the reply failed.
bool alertFailure(const ServerReply& reply);
// The dark green header of the online screens, its title squeezed to fit between the buttons.
void onlineHeader(const engine::ImagePtr& bar, const engine::TextPtr& title);

// The boards' side tabs: two on an edge, each the length of half the height below the header,
// its caption turned to read along the edge; row 0 the upper, 1 the lower.
enum class TabEdge { Left, Right };
struct BoardTabSpec {
    std::string name, text;
    TabEdge edge = TabEdge::Left;
    int row = 0;
};
engine::GroupPtr boardTab(const engine::GroupPtr& parent, const BoardTabSpec& spec);
// A board tab's caption as selected (larger, light green) or not (smaller, white).
void showTabSelected(const engine::GroupPtr& tab, bool selected);
// A touch that acts when it ends on the object and hands a vertical drag beyond slop to the
// list, which then scrolls; onBegan runs at its start.
void releaseOrScroll(const engine::ObjectPtr& object, std::weak_ptr<engine::ScrollView> list,
                     double slop, std::function<void()> onRelease,
                     std::function<void()> onBegan = nullptr);

class ChallengeMode : public Screen {
public:
    ChallengeMode();

protected:
    void build() override;
    void entered() override;
    void leaving() override;

private:
    void addButton(const std::string& part, const std::string& text, double x, double y,
                   double width, std::function<void()> action, bool needsNet = true);
    void enableButtons(bool on);
    void loadGameList();
    void drawGameList();
    void buildRow(const engine::GroupPtr& group, std::size_t index);
    void startGame();
    void insertGame();
    void startChallenge();
    void onEyeTouch(std::size_t index);

    std::vector<engine::GroupPtr> buttons_;
    bool enabled_ = false;
    bool starting_ = false;
    bool eyed_ = false;
    bool countingDown_ = false;
    std::vector<ChallengeGameRow> games_;
    std::string shoeText_;
    std::string oppNot_;
    engine::ScrollViewPtr list_;
    engine::GroupPtr rows_;
    std::unique_ptr<RowWindow> window_;
};

class DeclareWinner : public Screen {
public:
    DeclareWinner();

protected:
    void build() override;
    void entered() override;

private:
    void buildSide(int side);
    void fetchPicture(int side, const std::string& socialId, double x);
    void sendSeen();
    void displayScore();
    void showResult();
    void printDisconnected();
    void medalToWinner(engine::TimeMs delay, engine::TimeMs time);
    double winnerX() const;

    int winnerSide_ = 1;  // -1 the player, 0 a draw, +1 the opponent
    bool disconnected_ = false;
    engine::ImagePtr medal_;
    engine::GroupPtr scoreLayer_;
};

class OnlineMe : public Screen {
public:
    OnlineMe();

protected:
    void build() override;
    void leaving() override;
    void onBack() override;

private:
    void replied(const ServerReply& reply);
    void brag(bool twitter);
    void collectPromo();

    // The promo coins not collected yet; shared with a collection's reply, which may come after
    // the screen has gone.
    std::shared_ptr<double> promo_ = std::make_shared<double>(0);
    engine::GroupPtr promoButton_;
    std::vector<engine::ObjectPtr> bragHidden_;
};

// The rows of a player board or a top five, with pictures and flags, in a scroll list.
class BoardList {
public:
    struct Options {
        std::string prefix;        // object names: prefix + ".row" + i + ...
        std::string caption;       // before each value
        int type = BOARD_TOP20;    // how places are counted (a top five counts 1..n)
        bool indexPlaces = false;  // the top five: places are the reply's order
        std::string ownId;         // empty: no own row
        double rightMargin = 0;
        std::function<void()> onOwnPicture, onOwnFlag;
    };
    explicit BoardList(engine::ScrollViewPtr list);
    // Shows the rows anew (their pictures asked for); the own row's index (from 1), 0 for none.
    // Only the rows near the view have objects.
    int build(const std::vector<BoardRow>& rows, const Options& options);
    // Rows, pictures and downloads go.
    void clear();
    void cancelDownloads();
    const RowWindow& window() const { return window_; }

private:
    // What the downloads share with the list: the pictures that arrived, by row.
    struct Pictures {
        int generation = 0;
        std::vector<std::string> paths;
        std::vector<std::weak_ptr<engine::Group>> rows;
    };
    void buildRow(const engine::GroupPtr& group, std::size_t k);
    void fetchPicture(std::size_t k, const std::string& socialId);
    engine::ScrollViewPtr list_;
    RowWindow window_;
    std::vector<BoardRow> rows_;
    std::vector<int> places_;
    Options options_;
    int own_ = 0;
    std::vector<engine::RequestId> downloads_;
    std::shared_ptr<Pictures> pictures_ = std::make_shared<Pictures>();
};

class Leaderboard : public Screen {
public:
    Leaderboard();

protected:
    void configure(ScreenSpec& spec) override;
    void build() override;
    void leaving() override;
    void onBack() override;

private:
    void buildTabs();
    void selectTabs();
    void request(std::optional<double> score);
    void chooseType(int type);
    void chooseWorld(bool worldwide);

    int board_ = BOARD_CHALLENGE;
    engine::ScrollViewPtr list_;
    std::unique_ptr<BoardList> rows_;
    engine::GroupPtr tabs_[4];  // my position, top 20, world, my country
};

class LeaderboardCountry : public Screen {
public:
    LeaderboardCountry();

protected:
    void build() override;
    void leaving() override;
    void onBack() override;

private:
    void drawList(std::vector<CountryBoardRow> rows);
    void buildRow(const engine::GroupPtr& group, std::size_t k);
    void myCountry();
    void top();
    void selectTab(bool mine);

    engine::ScrollViewPtr list_;
    std::unique_ptr<RowWindow> window_;
    std::vector<CountryBoardRow> rows_;
    int ownIndex_ = 0;
    engine::GroupPtr tabs_[2];  // my country, top
};

class Top5Country : public Screen {
public:
    Top5Country();

protected:
    void configure(ScreenSpec& spec) override;
    void build() override;
    void leaving() override;

private:
    engine::ScrollViewPtr list_;
    std::unique_ptr<BoardList> rows_;
};

}  // namespace bj

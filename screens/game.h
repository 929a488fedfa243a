#pragma once
// The blackjack table (SCENE_GAME): one visit is one Game and one RoundEngine. The scene wires
// the engine's ports to the table's view, voice, dialogs and store, routes the player's touches
// (the table buttons, the chips, the boxes, the in-game menu, the back key) to the engine, and
// stores the visit when it is left or the app is suspended.

#include <memory>
#include <optional>
#include <vector>

#include "app/records.h"
#include "engine/runtime.h"
#include "engine/scene_params.h"
#include "screens/frame.h"
#include "table/game_view.h"
#include "table/ports.h"

namespace bj {

class RoundEngine;
class TableView;
class GameView;
class ChallengeTable;
class TableInput;
class TableAudio;
class TableWork;

// The visit's parameters: a challenge, or a casino's own rules.
struct GameParams {
    bool isChallange = false;
    int handLimit = 10;  // the hands a challenge player is expected to play
    static constexpr auto fields =
        std::tuple{engine::field("isChallange", &GameParams::isChallange),
                   engine::field("handLimit", &GameParams::handLimit)};
};

// The challenge flag of the last table visit of this run; unset before the first.
std::optional<bool> tableChallengeFlag();

class Game : public Screen {
public:
    Game();
    ~Game() override;

    // The visit shown now, for tests that compare what the player sees with the round.
    static Game* current();
    RoundEngine& round() { return *round_; }
    TableView& tableView() { return *view_; }
    TableAudio& tableAudio() { return *audio_; }
    TableWork& work() { return *work_; }
    // The challenge's clock and counter; null outside a challenge.
    ChallengeTable* challenge() { return challenge_.get(); }
    TableInput& input() { return *input_; }
    int menuState() const { return menuState_; }

    // The PLAY action of the dealer's screen.
    void playFromDealer();
    // The in-game menu opens or closes; hide makes the movement unseen.
    void menuClick(bool hide = false);
    // Leaving the table, with its questions.
    void exitCasino();
    // The offer to make screenshot posting the shake action.
    void showPostFBWindow();
    // The app is suspended, or quits (the window closed), at this table: outside a challenge the
    // visit is stored as leaving stores it, in one transaction; quitting first ends the visit as
    // leaving does. True when the visit was this table's to store.
    bool saveVisitAtEnd(bool quitting);

protected:
    void build() override;
    void entered() override;
    void leaving() override;
    void destroyed() override;
    void onBack() override;

private:
    class Ports;
    void buildMenu();
    void hookTouches();
    bool onTableButtonTouch(const std::string& part, const engine::TouchEvent& e);
    bool onMenuTouch(int id, const engine::TouchEvent& e);
    void menuAction(int id);
    void entryPrompt();
    void leaveFor(engine::SceneId id);
    void sharingOffer();
    bool sharingDue() const;
    // The open hands lost, a stake no card was dealt for back to the bankroll: once a visit.
    void endVisit();
    // The bankroll and the counters of the visit into the store, all or none (leaving, suspend,
    // quitting).
    void saveVisit();
    // A challenge: casino 1's rules, the lobby's shoe and the pending result (creation); the
    // bankroll, the counter and the clock (entry); its end when the clock runs out; leaving.
    // Casino 1's rules for the visit and the lobby's shoe to deal, a whole shoe.
    std::vector<int> openChallenge();
    void enterChallenge();
    void endChallenge();
    void leaveChallenge();

    std::unique_ptr<TableWork> work_;
    std::unique_ptr<Ports> ports_;
    std::unique_ptr<RoundEngine> round_;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<TableAudio> audio_;
    std::unique_ptr<ChallengeTable> challenge_;
    std::unique_ptr<TableInput> input_;
    // The chosen casino's own rules while a challenge plays casino 1's.
    std::optional<decltype(casinoSettings)> ownRules_;
    engine::GroupPtr menu_, dimmer_, menuButton_, arrow_;
    int menuState_ = 0;
    bool menuEnabled_ = true;
    bool visitEnded_ = false;
    bool left_ = false;
    // The menu item held down and its size before the press.
    engine::DisplayObject* pressedItem_ = nullptr;
    double pressedScale_ = 1;
};

}  // namespace bj

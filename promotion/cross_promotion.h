#pragma once
// The maker's cross-promotion panel: a full-screen panel over whatever screen is shown, listing
// the maker's other games from the games list on the maker's site, each with its icon, and
// sending the player to a game's store page. The main menu's more-games link and the house
// banner open it, both only while the network is on.
#include <optional>
#include <string>
#include <vector>

namespace bj {

// One game of the maker's list.
struct OurGame {
    std::string title, desc;
    std::string urlImg;  // the icon's address, or empty when the reply named no plain file
    std::string urlApp;  // the store address, or empty when it is no http or https address
};
// The last list the maker's site answered, in its order.
extern std::vector<OurGame> ourGames;

// The panel's group on the stage and its parts ("crossPromotion.row3", ".back", ".logo").
inline const std::string CROSS_PROMOTION = "crossPromotion";
inline const std::string OUR_GAMES_LIST = "ourGames3.php";
// The icon of row i goes to the temporary folder as ICON_PREFIX + i.
inline const std::string ICON_PREFIX = "picFB";

// The list the reply holds, or nothing when it is no JSON array of rows of four texts (title,
// description, icon file, store address; more elements are ignored). An icon file is taken only
// as a plain name inside `folder`; a store address only as http or https. Texts are made fit to
// show (serverText).
std::optional<std::vector<OurGame>> readOurGames(const std::string& body,
                                                 const std::string& folder);
// The `os` of the request: this build's store.
int storeCode();

namespace myCrossPromotion {
// Opens the panel and asks the maker's site for the list; nothing while a panel is open.
void show();
bool isOpen();
// Removes a panel at once, without its fade (a restarted engine, tests).
void reset();
}  // namespace myCrossPromotion

}  // namespace bj

-- The seed database shipped with the app: its schema and every starting row. The build turns this
-- script into the seed file with the sqlite3 command; the app copies that file on its first start.
-- Every id is the value of the id constant named beside it (app/setting_ids.h); the store tests
-- read each row back by its constant, so the two cannot drift apart unnoticed.
BEGIN;
CREATE TABLE SETTINGS (GroupID INTEGER, ID INTEGER, Value INTEGER);
CREATE TABLE ONLINEGAME (gameID INTEGER, playerID VARCHAR(20), score INTEGER, hands INTEGER, isHost INTEGER, status INTEGER);
CREATE TABLE CASINOSETTINGS (CasinoID INTEGER, RuleID INTEGER, Value VARIANT);
CREATE TABLE UPDATES (ID INTEGER, Value INTEGER);
CREATE TABLE INFO (ID INTEGER, Value INTEGER);
CREATE TABLE ONLINE (ID INTEGER, Value VARIANT);
CREATE TABLE STATISTICS (F1 INTEGER, F2 INTEGER, F3 INTEGER, F4 INTEGER, F5 INTEGER, F6 INTEGER, F7 INTEGER, F8 INTEGER, F9 INTEGER, F10 INTEGER, F11 INTEGER, F12 INTEGER, F13 INTEGER, F14 INTEGER, F15 INTEGER, F16 INTEGER, F17 INTEGER, F18 INTEGER, F19 INTEGER, F20 INTEGER, F21 INTEGER, F22 INTEGER, F23 INTEGER, F24 INTEGER, F25 INTEGER, F26 INTEGER, F27 INTEGER);
CREATE TABLE ACHIEVEMENTS (ID INTEGER, Value INTEGER, Seen INTEGER);

-- SETTINGS, dealer group: DB_TABLE_SETTINGS_GROUP_DEALER = 1
INSERT INTO SETTINGS (GroupID, ID, Value) VALUES
  (1, 1, 900),                     -- DEALER_DEAL_SPEED
  (1, 2, 600),                     -- DEALER_DELAY_ON_MOVE
  (1, 3, 2),                       -- DEALER_PRECISION
  (1, 4, 0),                       -- DEALER_SWIRL
  (1, 5, 90),                      -- DEALER_FLIP_TIME
  (1, 6, 1),                       -- DEALER_NEXT_DEAL
  (1, 7, 29671),                   -- DEALER_SAY
  (1, 8, 2),                       -- DEALER_GENDER
  (1, 9, 0),                       -- DEALER_TRG
  (1, 10, 1);                      -- DEALER_ASK_INSURANCE

-- SETTINGS, sound group: DB_TABLE_SETTINGS_GROUP_SOUND = 2
INSERT INTO SETTINGS (GroupID, ID, Value) VALUES
  (2, 1, 0),                       -- SOUND_MUTE_SOUNDS
  (2, 2, 0),                       -- SOUND_MUTE_MUSIC
  (2, 3, 70),                      -- SOUND_SOUND_VOLUME
  (2, 4, 70),                      -- SOUND_MUSIC_VOLUME_INTRO
  (2, 5, 0),                       -- SOUND_MUSIC_VOLUME_IN_GAME
  (2, 6, 1023);                    -- SOUND_GAME_EFFECTS

-- SETTINGS, interface group: DB_TABLE_SETTINGS_GROUP_INTERFACE = 3
INSERT INTO SETTINGS (GroupID, ID, Value) VALUES
  (3, 1, 0),                       -- INTERFACE_SKIP_INTRO
  (3, 2, 1),                       -- INTERFACE_KEEP_SCREEN_ON
  (3, 3, 1),                       -- INTERFACE_AUTOMATIC_BET
  (3, 4, 1),                       -- INTERFACE_CONFIRM_EXIT
  (3, 5, 1),                       -- INTERFACE_PHONE_SHAKE
  (3, 6, 70),                      -- INTERFACE_SHAKE_SENSITIVITY
  (3, 7, 1),                       -- INTERFACE_VIBRATION
  (3, 8, 1),                       -- INTERFACE_INPUT_METHOD
  (3, 9, 0),                       -- INTERFACE_GESTURE_LINE
  (3, 10, 1),                      -- INTERFACE_GESTURE_TEXT
  (3, 11, 1),                      -- INTERFACE_TABLE_TEXT
  (3, 12, 0);                      -- INTERFACE_DISABLE_KIIP

-- SETTINGS, tutor group: DB_TABLE_SETTINGS_GROUP_TUTOR = 4
INSERT INTO SETTINGS (GroupID, ID, Value) VALUES
  (4, 1, 1),                       -- TUTOR_SHOW_HAND_VALUE
  (4, 2, 0),                       -- TUTOR_RUNNING_COUNT
  (4, 3, 0),                       -- TUTOR_TRUE_COUNT
  (4, 4, 1),                       -- TUTOR_COUNTING_SYSTEM
  (4, 5, 1),                       -- TUTOR_BASIC_STRATEGY
  (4, 6, 0),                       -- TUTOR_SURRENDING
  (4, 7, 1),                       -- TUTOR_SOUND
  (4, 8, 0),                       -- TUTOR_CARDS_LEFT
  (4, 9, 0);                       -- TUTOR_BS

-- INFO. The last play day starts as the day of the year on which this file is built.
INSERT INTO INFO (ID, Value) VALUES
  (1, 0),                          -- INFO_ENTER
  (2, 1),                          -- INFO_LAST_CASINO
  (3, 1000),                       -- INFO_BANKROLL
  (4, CAST(strftime('%j', 'now', 'localtime') AS INTEGER)), -- INFO_LAST_ENTER_DATE
  (5, 1),                          -- INFO_CONSECUTIVE_ENTERS
  (6, 0),                          -- INFO_ENTER_CASINO
  (7, 2),                          -- INFO_VERSION
  (8, 0),                          -- INFO_LAST_DD_ID
  (9, 0),                          -- INFO_LAST_BANNER_ID
  (10, 2),                         -- INFO_FLURRY
  (11, 4),                         -- INFO_FULLSCREEN_IN
  (12, 10),                        -- INFO_FULLSCREEN_OUT
  (13, 30),                        -- INFO_REFRESH_BANNERS
  (14, 0),                         -- INFO_RATED
  (15, 0),                         -- INFO_HANDS
  (16, 0),                         -- INFO_COINS
  (17, 0);                         -- INFO_SHARED_COINS

-- ONLINE: no name and no password are kept; autologin on.
INSERT INTO ONLINE (ID, Value) VALUES
  (1, ''),                         -- ONLINE_USERNAME
  (2, ''),                         -- ONLINE_PASSWORD
  (3, 'ON');                       -- ONLINE_AUTOLOGIN

-- STATISTICS: the highest bankroll (F1) starts at the starting bankroll.
INSERT INTO STATISTICS (F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24, F25, F26, F27)
  VALUES (1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- ACHIEVEMENTS 1 to 52, none reached or seen.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 52)
  INSERT INTO ACHIEVEMENTS (ID, Value, Seen) SELECT i, 0, 0 FROM n;

INSERT INTO UPDATES (ID, Value) VALUES (1, 1);

-- CASINOSETTINGS: casinos 1 to 6 are the career casinos, 7 the first custom casino.
-- casino 1
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (1, 43, 0),                      -- CASINO_HAND_PLAYED
  (1, 44, 0),                      -- CASINO_BANKROLL
  (1, 1, 4),                       -- CASINO_NUMBER_DECKS
  (1, 2, 6),                       -- CASINO_PENETRATION
  (1, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (1, 4, 1),                       -- CASINO_BLACKJACK_OPTIONS
  (1, 5, 0),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (1, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (1, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (1, 8, 4),                       -- CASINO_SURRENDER_OPTIONS
  (1, 9, 5),                       -- CASINO_DOUBLEDOWN_ON
  (1, 10, 1),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (1, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (1, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (1, 13, 1),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (1, 14, 0),                      -- CASINO_HIT_SPLIT_ACES
  (1, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (1, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (1, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (1, 18, 2),                      -- CASINO_BURN_CARDS
  (1, 19, 0),                      -- CASINO_SPANISH_DECK
  (1, 20, 0),                      -- CASINO_777_678
  (1, 21, 0),                      -- CASINO_SUPER_BONUS
  (1, 22, 3),                      -- CASINO_CHARLIE
  (1, 23, 1),                      -- CASINO_5_CARD_21_PAYS
  (1, 24, 1),                      -- CASINO_6_CARD_21_PAYS
  (1, 25, 1),                      -- CASINO_7_CARD_21_PAYS
  (1, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (1, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (1, 28, 1),                      -- CASINO_BUST_PUSH_ON
  (1, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (1, 30, 1),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (1, 31, 0),                      -- CASINO_ACE_ONLY_11
  (1, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (1, 33, 1),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (1, 34, 10),                     -- CASINO_MIN_BET
  (1, 35, 100),                    -- CASINO_MAX_BET
  (1, 36, 1),                      -- CASINO_SIDE_BET
  (1, 37, 'Gravon Casino'),        -- CASINO_NAME
  (1, 38, 1),                      -- CASINO_TABLE_COLOR
  (1, 39, 5),                      -- CASINO_CARD_BACKFACE
  (1, 40, 1),                      -- CASINO_CUTCARD_COLOR
  (1, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (1, 42, 4);                      -- CASINO_CHARLIE_PAYS
-- casino 2
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (2, 43, 0),                      -- CASINO_HAND_PLAYED
  (2, 44, 0),                      -- CASINO_BANKROLL
  (2, 1, 6),                       -- CASINO_NUMBER_DECKS
  (2, 2, 7),                       -- CASINO_PENETRATION
  (2, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (2, 4, 0),                       -- CASINO_BLACKJACK_OPTIONS
  (2, 5, 0),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (2, 6, 2),                       -- CASINO_NO_HOLE_CARD
  (2, 7, 3),                       -- CASINO_DEALER_PEAKS_ON
  (2, 8, 2),                       -- CASINO_SURRENDER_OPTIONS
  (2, 9, 5),                       -- CASINO_DOUBLEDOWN_ON
  (2, 10, 1),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (2, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (2, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (2, 13, 1),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (2, 14, 0),                      -- CASINO_HIT_SPLIT_ACES
  (2, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (2, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (2, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (2, 18, 1),                      -- CASINO_BURN_CARDS
  (2, 19, 0),                      -- CASINO_SPANISH_DECK
  (2, 20, 1),                      -- CASINO_777_678
  (2, 21, 0),                      -- CASINO_SUPER_BONUS
  (2, 22, 3),                      -- CASINO_CHARLIE
  (2, 23, 0),                      -- CASINO_5_CARD_21_PAYS
  (2, 24, 0),                      -- CASINO_6_CARD_21_PAYS
  (2, 25, 0),                      -- CASINO_7_CARD_21_PAYS
  (2, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (2, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (2, 28, 0),                      -- CASINO_BUST_PUSH_ON
  (2, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (2, 30, 0),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (2, 31, 0),                      -- CASINO_ACE_ONLY_11
  (2, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (2, 33, 0),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (2, 34, 20),                     -- CASINO_MIN_BET
  (2, 35, 500),                    -- CASINO_MAX_BET
  (2, 36, 0),                      -- CASINO_SIDE_BET
  (2, 37, '777 Casino'),           -- CASINO_NAME
  (2, 38, 6),                      -- CASINO_TABLE_COLOR
  (2, 39, 2),                      -- CASINO_CARD_BACKFACE
  (2, 40, 1),                      -- CASINO_CUTCARD_COLOR
  (2, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (2, 42, 4);                      -- CASINO_CHARLIE_PAYS
-- casino 3
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (3, 43, 0),                      -- CASINO_HAND_PLAYED
  (3, 44, 0),                      -- CASINO_BANKROLL
  (3, 1, 1),                       -- CASINO_NUMBER_DECKS
  (3, 2, 6),                       -- CASINO_PENETRATION
  (3, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (3, 4, 0),                       -- CASINO_BLACKJACK_OPTIONS
  (3, 5, 1),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (3, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (3, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (3, 8, 1),                       -- CASINO_SURRENDER_OPTIONS
  (3, 9, 5),                       -- CASINO_DOUBLEDOWN_ON
  (3, 10, 0),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (3, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (3, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (3, 13, 0),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (3, 14, 0),                      -- CASINO_HIT_SPLIT_ACES
  (3, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (3, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (3, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (3, 18, 0),                      -- CASINO_BURN_CARDS
  (3, 19, 0),                      -- CASINO_SPANISH_DECK
  (3, 20, 0),                      -- CASINO_777_678
  (3, 21, 0),                      -- CASINO_SUPER_BONUS
  (3, 22, 0),                      -- CASINO_CHARLIE
  (3, 23, 0),                      -- CASINO_5_CARD_21_PAYS
  (3, 24, 0),                      -- CASINO_6_CARD_21_PAYS
  (3, 25, 0),                      -- CASINO_7_CARD_21_PAYS
  (3, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (3, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (3, 28, 0),                      -- CASINO_BUST_PUSH_ON
  (3, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (3, 30, 0),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (3, 31, 0),                      -- CASINO_ACE_ONLY_11
  (3, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (3, 33, 0),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (3, 34, 5),                      -- CASINO_MIN_BET
  (3, 35, 200),                    -- CASINO_MAX_BET
  (3, 36, 0),                      -- CASINO_SIDE_BET
  (3, 37, 'Golden casino'),        -- CASINO_NAME
  (3, 38, 2),                      -- CASINO_TABLE_COLOR
  (3, 39, 4),                      -- CASINO_CARD_BACKFACE
  (3, 40, 4),                      -- CASINO_CUTCARD_COLOR
  (3, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (3, 42, 1);                      -- CASINO_CHARLIE_PAYS
-- casino 4
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (4, 43, 0),                      -- CASINO_HAND_PLAYED
  (4, 44, 0),                      -- CASINO_BANKROLL
  (4, 1, 8),                       -- CASINO_NUMBER_DECKS
  (4, 2, 7),                       -- CASINO_PENETRATION
  (4, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (4, 4, 0),                       -- CASINO_BLACKJACK_OPTIONS
  (4, 5, 1),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (4, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (4, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (4, 8, 1),                       -- CASINO_SURRENDER_OPTIONS
  (4, 9, 2),                       -- CASINO_DOUBLEDOWN_ON
  (4, 10, 0),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (4, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (4, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (4, 13, 0),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (4, 14, 1),                      -- CASINO_HIT_SPLIT_ACES
  (4, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (4, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (4, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (4, 18, 3),                      -- CASINO_BURN_CARDS
  (4, 19, 0),                      -- CASINO_SPANISH_DECK
  (4, 20, 0),                      -- CASINO_777_678
  (4, 21, 0),                      -- CASINO_SUPER_BONUS
  (4, 22, 0),                      -- CASINO_CHARLIE
  (4, 23, 0),                      -- CASINO_5_CARD_21_PAYS
  (4, 24, 0),                      -- CASINO_6_CARD_21_PAYS
  (4, 25, 0),                      -- CASINO_7_CARD_21_PAYS
  (4, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (4, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (4, 28, 0),                      -- CASINO_BUST_PUSH_ON
  (4, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (4, 30, 0),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (4, 31, 0),                      -- CASINO_ACE_ONLY_11
  (4, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (4, 33, 0),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (4, 34, 5),                      -- CASINO_MIN_BET
  (4, 35, 300),                    -- CASINO_MAX_BET
  (4, 36, 0),                      -- CASINO_SIDE_BET
  (4, 37, 'KPR Grand Casino'),     -- CASINO_NAME
  (4, 38, 4),                      -- CASINO_TABLE_COLOR
  (4, 39, 8),                      -- CASINO_CARD_BACKFACE
  (4, 40, 2),                      -- CASINO_CUTCARD_COLOR
  (4, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (4, 42, 1);                      -- CASINO_CHARLIE_PAYS
-- casino 5
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (5, 43, 0),                      -- CASINO_HAND_PLAYED
  (5, 44, 0),                      -- CASINO_BANKROLL
  (5, 1, 6),                       -- CASINO_NUMBER_DECKS
  (5, 2, 1),                       -- CASINO_PENETRATION
  (5, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (5, 4, 0),                       -- CASINO_BLACKJACK_OPTIONS
  (5, 5, 0),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (5, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (5, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (5, 8, 4),                       -- CASINO_SURRENDER_OPTIONS
  (5, 9, 2),                       -- CASINO_DOUBLEDOWN_ON
  (5, 10, 1),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (5, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (5, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (5, 13, 0),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (5, 14, 0),                      -- CASINO_HIT_SPLIT_ACES
  (5, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (5, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (5, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (5, 18, 1),                      -- CASINO_BURN_CARDS
  (5, 19, 0),                      -- CASINO_SPANISH_DECK
  (5, 20, 0),                      -- CASINO_777_678
  (5, 21, 0),                      -- CASINO_SUPER_BONUS
  (5, 22, 0),                      -- CASINO_CHARLIE
  (5, 23, 0),                      -- CASINO_5_CARD_21_PAYS
  (5, 24, 0),                      -- CASINO_6_CARD_21_PAYS
  (5, 25, 0),                      -- CASINO_7_CARD_21_PAYS
  (5, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (5, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (5, 28, 0),                      -- CASINO_BUST_PUSH_ON
  (5, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (5, 30, 0),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (5, 31, 0),                      -- CASINO_ACE_ONLY_11
  (5, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (5, 33, 0),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (5, 34, 10),                     -- CASINO_MIN_BET
  (5, 35, 2000),                   -- CASINO_MAX_BET
  (5, 36, 0),                      -- CASINO_SIDE_BET
  (5, 37, 'Tovan''s Palace'),      -- CASINO_NAME
  (5, 38, 7),                      -- CASINO_TABLE_COLOR
  (5, 39, 6),                      -- CASINO_CARD_BACKFACE
  (5, 40, 3),                      -- CASINO_CUTCARD_COLOR
  (5, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (5, 42, 1);                      -- CASINO_CHARLIE_PAYS
-- casino 6
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (6, 43, 0),                      -- CASINO_HAND_PLAYED
  (6, 44, 0),                      -- CASINO_BANKROLL
  (6, 1, 2),                       -- CASINO_NUMBER_DECKS
  (6, 2, 4),                       -- CASINO_PENETRATION
  (6, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (6, 4, 0),                       -- CASINO_BLACKJACK_OPTIONS
  (6, 5, 0),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (6, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (6, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (6, 8, 1),                       -- CASINO_SURRENDER_OPTIONS
  (6, 9, 5),                       -- CASINO_DOUBLEDOWN_ON
  (6, 10, 1),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (6, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (6, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (6, 13, 0),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (6, 14, 1),                      -- CASINO_HIT_SPLIT_ACES
  (6, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (6, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (6, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (6, 18, 1),                      -- CASINO_BURN_CARDS
  (6, 19, 0),                      -- CASINO_SPANISH_DECK
  (6, 20, 0),                      -- CASINO_777_678
  (6, 21, 0),                      -- CASINO_SUPER_BONUS
  (6, 22, 0),                      -- CASINO_CHARLIE
  (6, 23, 0),                      -- CASINO_5_CARD_21_PAYS
  (6, 24, 0),                      -- CASINO_6_CARD_21_PAYS
  (6, 25, 0),                      -- CASINO_7_CARD_21_PAYS
  (6, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (6, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (6, 28, 0),                      -- CASINO_BUST_PUSH_ON
  (6, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (6, 30, 0),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (6, 31, 0),                      -- CASINO_ACE_ONLY_11
  (6, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (6, 33, 0),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (6, 34, 5),                      -- CASINO_MIN_BET
  (6, 35, 300),                    -- CASINO_MAX_BET
  (6, 36, 0),                      -- CASINO_SIDE_BET
  (6, 37, 'Lion Casino'),          -- CASINO_NAME
  (6, 38, 5),                      -- CASINO_TABLE_COLOR
  (6, 39, 11),                     -- CASINO_CARD_BACKFACE
  (6, 40, 1),                      -- CASINO_CUTCARD_COLOR
  (6, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (6, 42, 1);                      -- CASINO_CHARLIE_PAYS
-- casino 7
INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES
  (7, 43, 0),                      -- CASINO_HAND_PLAYED
  (7, 44, 0),                      -- CASINO_BANKROLL
  (7, 1, 4),                       -- CASINO_NUMBER_DECKS
  (7, 2, 6),                       -- CASINO_PENETRATION
  (7, 3, 4),                       -- CASINO_BLACKJACK_PAYS
  (7, 4, 1),                       -- CASINO_BLACKJACK_OPTIONS
  (7, 5, 0),                       -- CASINO_DEALER_HITS_ON_SOFT17
  (7, 6, 1),                       -- CASINO_NO_HOLE_CARD
  (7, 7, 2),                       -- CASINO_DEALER_PEAKS_ON
  (7, 8, 4),                       -- CASINO_SURRENDER_OPTIONS
  (7, 9, 2),                       -- CASINO_DOUBLEDOWN_ON
  (7, 10, 1),                      -- CASINO_DOUBLEDOWN_AFTER_SPLIT
  (7, 11, 0),                      -- CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS
  (7, 12, 0),                      -- CASINO_DOUBLEDOWN_RESCUE
  (7, 13, 1),                      -- CASINO_DOUBLEDOWN_N_TIMES
  (7, 14, 0),                      -- CASINO_HIT_SPLIT_ACES
  (7, 15, 3),                      -- CASINO_SPLIT_HANDS_ALLOWED
  (7, 16, 1),                      -- CASINO_DEALER_ASK_INSURANCE
  (7, 17, 0),                      -- CASINO_ACE_1_IN_PREDOUBLE
  (7, 18, 2),                      -- CASINO_BURN_CARDS
  (7, 19, 0),                      -- CASINO_SPANISH_DECK
  (7, 20, 0),                      -- CASINO_777_678
  (7, 21, 0),                      -- CASINO_SUPER_BONUS
  (7, 22, 3),                      -- CASINO_CHARLIE
  (7, 23, 1),                      -- CASINO_5_CARD_21_PAYS
  (7, 24, 1),                      -- CASINO_6_CARD_21_PAYS
  (7, 25, 1),                      -- CASINO_7_CARD_21_PAYS
  (7, 26, 0),                      -- CASINO_DEALER_WINS_TIES
  (7, 27, 0),                      -- CASINO_SHOW_BURN_CARDS
  (7, 28, 1),                      -- CASINO_BUST_PUSH_ON
  (7, 29, 0),                      -- CASINO_DEALER_FIRST_CARDS_FACE_UP
  (7, 30, 1),                      -- CASINO_6_CARDS_TOTALING_20_PAYS
  (7, 31, 0),                      -- CASINO_ACE_ONLY_11
  (7, 32, 0),                      -- CASINO_2_ACES_BLACKJACK
  (7, 33, 1),                      -- CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK
  (7, 34, 10),                     -- CASINO_MIN_BET
  (7, 35, 100),                    -- CASINO_MAX_BET
  (7, 36, 1),                      -- CASINO_SIDE_BET
  (7, 37, 'Custom Casino'),        -- CASINO_NAME
  (7, 38, 1),                      -- CASINO_TABLE_COLOR
  (7, 39, 5),                      -- CASINO_CARD_BACKFACE
  (7, 40, 1),                      -- CASINO_CUTCARD_COLOR
  (7, 41, 0),                      -- CASINO_PLAYERS_21_ALWAYS_WINS
  (7, 42, 4);                      -- CASINO_CHARLIE_PAYS

COMMIT;

#pragma once

namespace Alpha {

class CardsSplashController;
class GameSession;

// An unfinished card splash kept with the game: how many slots, each slot's card type and
// how far it was turned. Read back, closed cards are dealt face down again and turned ones
// lie face up where they were; a slot a damaged save spoils is dropped (logged).
class CardsSplashSaver {
public:
    explicit CardsSplashSaver(CardsSplashController& splash) : _splash(splash) {}

    void Save(GameSession& session) const;
    // Ends by loading the splash's background and button over the restored cards.
    void Load(GameSession& session);

private:
    CardsSplashController& _splash;
};

}  // namespace Alpha

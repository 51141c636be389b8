#pragma once

#include "services/gamecenter/GcAchievement.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Alpha {

// One of the game's achievements: range 0..goal, its best count kept in the player profile at
// "Achievement." + name (so progress survives restarts whether or not the service was
// reached), and for a one-game achievement the running count of the current game at
// "Achievement.OneSession." + name. Made at start-up, before the module starts.
class Achievement : public Ostra::GameCenter::GcAchievement {
public:
    // Identifier from the Achievements table (empty for a name not in it); the value starts
    // from the profile.
    Achievement(std::string name, std::int32_t count, bool oneSession, std::vector<std::int32_t> answers);

    // Text keys of the title and description: "Ach.<name>.Title", "Ach.<name>.Description"
    // (the property keeps the game's spelling).
    const std::string& Caption() const { return _caption; }
    void SetCaption(std::string caption) { _caption = std::move(caption); }
    const std::string& Desctiption() const { return _description; }
    void SetDesctiption(std::string description) { _description = std::move(description); }
    std::int32_t Count() const { return _count; }
    void SetCount(std::int32_t count) { _count = count; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool OneSession() const { return _oneSession; }
    void SetOneSession(bool oneSession) { _oneSession = oneSession; }
    // Petition answer numbers that advance it: a petition's number for Yes, negated for No.
    const std::vector<std::int32_t>& AnswerIds() const { return _answerIds; }

    // The running count of the current game (not limited to the goal); setting it stores it
    // and then raises the value to it when higher.
    std::int32_t SessionValue() const;
    void SetSessionValue(std::int32_t value);

    void OnValueChanged(Ostra::GameCenter::DataSource source, std::int32_t value) override;

private:
    std::string _caption;
    std::string _description;
    std::int32_t _count = 0;
    std::string _name;
    bool _oneSession = false;
    std::vector<std::int32_t> _answerIds;
};

}  // namespace Alpha

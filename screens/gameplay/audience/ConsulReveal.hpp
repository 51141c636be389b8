#pragma once

#include <functional>

namespace Alpha {

class KSprite;
class QuestionControl;
class ReputationHint;

// What a consul spent on a petition reveals: over each answer who gains and who loses by it,
// and the star coin on the answer that hides it. The star also comes out when its answer is
// chosen, and flies to the coins counter.
class ConsulReveal {
public:
    explicit ConsulReveal(QuestionControl& petition) : _petition(petition) {}

    // The hints (once, and only for a petition of a region) and the star, fading in.
    void ShowHints();
    // The star flies to the coins counter, then callback runs and the star is gone; at
    // once when no answer hides one.
    void AnimateStar(std::function<void()> callback);

    KSprite* Star() const { return _star; }
    ReputationHint* YesHint() const { return _yesHint; }
    ReputationHint* NoHint() const { return _noHint; }

private:
    void LoadStar();

    QuestionControl& _petition;
    KSprite* _star = nullptr;
    ReputationHint* _yesHint = nullptr;
    ReputationHint* _noHint = nullptr;
};

}  // namespace Alpha

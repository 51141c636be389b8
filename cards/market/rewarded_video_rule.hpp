#pragma once

namespace Alpha {

// Whether the market offers money for a rewarded video now: only inside a game, once two
// turns have passed since the last one watched for money, and when a video is ready.
bool RewardedVideoOffered();

}  // namespace Alpha

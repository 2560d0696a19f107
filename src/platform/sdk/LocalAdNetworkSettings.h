#pragma once
// Tuning of the local test ad network. Seconds are real (unscaled) time; revenue in US dollars.
namespace TarnEngine {

struct LocalAdNetworkSettings {
    bool fill = true;                   // false: every load reports "no fill"
    bool failShows = false;             // true: every show reports a show failure (test hook)
    double loadSeconds = 0.5;           // simulated load time of every format
    double rewardedRetrySeconds = 10;   // the network reloads an unfilled rewarded video after this
    double interstitialSeconds = 5;     // countdown on the interstitial; it closes itself at 0
    double interstitialCloseAfter = 2;  // the close button works from this many seconds on
    double rewardedSeconds = 5;         // length of the rewarded video
    double rewardedEndCardSeconds = 1;  // after the video ran to the end, it closes itself after this
    double bannerRevenue = 0.0004;
    double interstitialRevenue = 0.0021;
    double rewardedRevenue = 0.0105;
};

}  // namespace TarnEngine

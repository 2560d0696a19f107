#pragma once
// The city's own ad timers:
//   "CityAdsCanvas/CityAdsPopup"  free roam: the countdown popup before a periodic interstitial
//                                 (CityAds);
//   "AdBreakCanvas/AdBreak"       city levels: the fuel gauge that runs down to an ad break
//                                 (AdBreak), under the level's dashboard band.
// Their timings are authored in assets/city/ads.json.
namespace TarnGame::Scenes {

void BuildCityAds();
void BuildAdBreak();

}  // namespace TarnGame::Scenes

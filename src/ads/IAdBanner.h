/*
 * Lets callers start, show, hide, resize and drop a banner without depending on the ad SDK behind
 * it.
 */
#pragma once
#include "ads/BannerProperties.h"

namespace TarnGame::Ads {

class IAdBanner {
public:
    virtual ~IAdBanner() = default;
    virtual void Initialize(BannerProperties properties) = 0;
    virtual void Destroy() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void SetBannerSize(BannerProperties properties) = 0;
};

}  // namespace TarnGame::Ads

// Consent gathering on the local provider: the dialog, forced answers, an unreachable SDK,
// the remembered answer, the timeout and the one-shot settled signal.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ConsentService.h"
#include "platform/sdk/LocalConsentDialog.h"

using namespace TarnEngine;
using namespace TarnGame::Ads;

namespace {

// Common ground for the consent tests: the fixture's wiped preferences and fresh provider, plus
// one service under test and a count of its settled signals. A test that plays two launches has to
// reset fired itself.
class Consent : public AdsTest::AdsFixture {
protected:
    ConsentService* service = nullptr;
    int fired = 0;

    // Builds and subscribes but doesn't initialise, so the counter is in place before any signal
    // can be raised.
    ConsentService* Make() {
        auto* s = GameObject::Create("Consent")->AddComponent<ConsentService>();
        s->OnInitialized.Subscribe([this] { ++fired; });
        return s;
    }
    // Any earlier service must be destroyed, and a frame run, before this is called again: a
    // second service destroys itself while the first is alive.
    void Start() {
        service = Make();
        service->Initialize();
    }
};

enum class Click { None, Accept, Decline };
// One run of the consent flow. An empty mode lets the remembered answer or the dialog decide,
// while the other modes override the dialog. A click other than None needs dialogShown to be true,
// since there is no dialog to press otherwise.
struct ConsentCase {
    const char* name;
    const char* mode;
    const char* stored;  // remembered answer before the run ("" none)
    bool required;
    bool dialogShown;
    Click click;
    bool personalised;
    const char* storedAfter;
};

class ConsentFlow : public Consent, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlow, SettlesOnceWithTheAnswer) {
    const ConsentCase& c = GetParam();
    settings.consentMode = c.mode;
    settings.consentRequired = c.required;
    Apply();
    // Written only when there is something to remember, so the "" cases start with no key at all.
    // It has to come before Start, because the stored answer decides whether the dialog is shown.
    if (*c.stored) PlayerPrefs::SetString(LocalConsentProvider::kChoiceKey, c.stored);
    Start();
    EXPECT_FALSE(service->IsSettled()) << "the SDK answers in a later frame, never inside the call";
    RunFor(0.2);
    EXPECT_EQ(consent().Dialog() != nullptr, c.dialogShown);
    EXPECT_EQ(rt.Find("LocalConsent/Dialog") != nullptr, c.dialogShown);
    if (c.click != Click::None) {
        ASSERT_NE(consent().Dialog(), nullptr);
        if (c.click == Click::Accept)
            consent().Dialog()->Accept();
        else
            consent().Dialog()->Decline();
    }
    RunFor(0.2);
    EXPECT_TRUE(service->IsSettled());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(service->PersonalisedAdsAllowed(), c.personalised);
    // The "" default makes a missing key equal to an empty storedAfter, which is how Unavailable
    // and NotRequired check that nothing was written.
    EXPECT_EQ(PlayerPrefs::GetString(LocalConsentProvider::kChoiceKey, ""), c.storedAfter);
    EXPECT_EQ(rt.Find("LocalConsent"), nullptr) << "the dialog is gone";
    RunFor(20);
    EXPECT_EQ(fired, 1) << "no second signal, the timeout included";
}

// The order of precedence shows in the pairs: a forced "decline" overwrites a stored "accepted",
// whereas "unavailable" keeps it and still allows personalised ads. A stored value that is neither
// answer, such as "maybe", counts as none and brings the dialog back.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFlow,
    ::testing::Values(ConsentCase{"AskAccept", "", "", true, true, Click::Accept, true, "accepted"},
                      ConsentCase{"AskDecline", "", "", true, true, Click::Decline, false, "declined"},
                      ConsentCase{"ForcedAccept", "accept", "", true, false, Click::None, true, "accepted"},
                      ConsentCase{"ForcedDeclineOverRemembered", "decline", "accepted", true, false,
                                  Click::None, false, "declined"},
                      ConsentCase{"Unavailable", "unavailable", "", true, false, Click::None, false, ""},
                      ConsentCase{"UnavailableRemembersEarlierAccept", "unavailable", "accepted", true, false,
                                  Click::None, true, "accepted"},
                      ConsentCase{"NotRequired", "", "", false, false, Click::None, true, ""},
                      ConsentCase{"RememberedAnswerAsksNothing", "", "declined", true, false, Click::None,
                                  false, "declined"},
                      ConsentCase{"GarbageStoredAsksAgain", "", "maybe", true, true, Click::Accept, true,
                                  "accepted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Consent, UnavailableLogsTheErrorAndSettlesWithoutPersonalisedAds) {
    settings.consentMode = "unavailable";
    Apply();
    Start();
    RunFor(0.1);
    EXPECT_TRUE(logs.ContainsExact("Initializing consent service"));
    // The update callback logs its line even when it carries an error, so both this line and the
    // error line are expected.
    EXPECT_TRUE(logs.ContainsExact("OnConsentInfoUpdated"));
    EXPECT_TRUE(logs.ContainsExact("Consent error"));
    EXPECT_TRUE(logs.Contains("Consent settled without personalised ads"));
    EXPECT_EQ(fired, 1);
}

TEST_F(Consent, AnAnswerIsRememberedForTheNextRun) {
    Start();
    RunFor(0.1);
    ASSERT_NE(consent().Dialog(), nullptr);
    consent().Dialog()->Decline();
    RunFor(0.1);
    // The old service must be gone before the next Start, or the new one would remove itself as a
    // duplicate. Preferences are left alone, as they carry the answer over.
    Destroy(service->gameObject());
    RunFor(0.1);
    fired = 0;
    ConsentProvider::Use(nullptr);  // a new launch: a fresh SDK that reads the stored answer
    Apply();
    Start();
    RunFor(0.2);
    EXPECT_EQ(consent().Dialog(), nullptr);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(service->PersonalisedAdsAllowed());
}

// An SDK that never calls back.
class SilentConsent : public ConsentProvider {
public:
    // Holds on to the callback instead of running it, so the test can deliver the answer after the
    // timeout.
    void RequestInfoUpdate(const ConsentRequest&, ConsentCallback done) override { kept = std::move(done); }
    void LoadAndShowFormIfRequired(ConsentCallback) override {}
    void ShowPrivacyOptionsForm(ConsentCallback) override {}
    bool CanRequestAds() const override { return true; }
    ConsentStatus Status() const override { return ConsentStatus::Unknown; }
    // Answers true on purpose: the false that the test expects from the service can then come only
    // from its timeout handling, not from this provider.
    bool PersonalisedAdsAllowed() const override { return true; }
    bool IsFormVisible() const override { return false; }
    ConsentCallback kept;
};

TEST_F(Consent, AnSdkThatNeverAnswersSettlesAfterTheTimeout) {
    auto silent = std::make_unique<SilentConsent>();
    // The raw pointer is taken before the move hands ownership to ConsentProvider, and is valid
    // only while this provider stays in use.
    SilentConsent* sdk = silent.get();
    ConsentProvider::Use(std::move(silent));
    settings.consentTimeout = 10;
    Apply();
    Start();
    // 9.8 s is 588 frames, just short of the 10 s limit; the next 0.4 s adds 24 frames and ends at
    // 10.2 s, just past it.
    RunFor(9.8);
    EXPECT_FALSE(service->IsSettled());
    RunFor(0.4);
    EXPECT_TRUE(service->IsSettled());
    EXPECT_FALSE(service->PersonalisedAdsAllowed());
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(logs.Contains("no answer from the consent SDK within 10 s"));
    // A late answer changes nothing.
    sdk->kept(std::nullopt);
    RunFor(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(service->PersonalisedAdsAllowed());
}

TEST_F(Consent, TimeSpentOnTheDialogDoesNotCountAgainstTheTimeout) {
    settings.consentTimeout = 2;
    Apply();
    Start();
    // Fifteen times the 2 s limit, so the service would have settled long ago if the clock kept
    // running behind the dialog.
    RunFor(30);
    EXPECT_FALSE(service->IsSettled()) << "the player is still reading the dialog";
    consent().Dialog()->Accept();
    RunFor(0.1);
    EXPECT_TRUE(service->IsSettled());
    EXPECT_TRUE(service->PersonalisedAdsAllowed());
}

TEST_F(Consent, PrivacyOptionsWithoutAFormLogTheSdkError) {
    settings.consentRequired = false;
    Apply();
    Start();
    RunFor(0.1);
    service->ShowPrivacyOptionsForm();
    RunFor(0.1);
    EXPECT_TRUE(logs.ContainsExact("Showing privacy options form."));
    EXPECT_TRUE(
        logs.Contains("Error showing privacy options form with error: Privacy options form is not required"));
    EXPECT_TRUE(service->GetConsent());
    EXPECT_TRUE(logs.ContainsExact("Consent status: NOT_REQUIRED"));
    EXPECT_TRUE(logs.ContainsExact("Consent: True"));
}

TEST_F(Consent, PrivacyOptionsChangeTheAnswerForTheAds) {
    settings.consentMode = "accept";
    Apply();
    Start();
    RunFor(0.1);
    ASSERT_TRUE(service->PersonalisedAdsAllowed());
    // The forced mode answers without a dialog, so the live provider is switched to asking before
    // the form is opened.
    consent().SetMode(LocalConsentProvider::Mode::Ask);
    service->ShowPrivacyOptionsForm();
    RunFor(0.1);
    ASSERT_NE(consent().Dialog(), nullptr);
    consent().Dialog()->Decline();
    RunFor(0.1);
    EXPECT_FALSE(service->PersonalisedAdsAllowed());
    // No facade is built in this test, so the changed answer reaches the ad network without
    // AdInitializer.
    EXPECT_FALSE(net().PersonalisedAds());
    EXPECT_EQ(fired, 1);
}

TEST_F(Consent, ASecondServiceDestroysItselfAndTheFirstStays) {
    Start();
    // Make without Initialize is enough to trigger the duplicate check. The Ref turns false once
    // its object is destroyed, which takes a frame.
    Ref<GameObject> second = Make()->gameObject();
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(ConsentService::Instance(), service);
}

TEST_F(Consent, TheAdSdkGetsTheConsentBeforeItStarts) {
    for (const char* mode : {"accept", "decline"}) {
        SCOPED_TRACE(mode);
        settings.consentMode = mode;
        Apply();
        PlayerPrefs::DeleteAll();
        Start();
        RunFor(0.1);
        AdInitializer* ads = MakeFacade();
        ads->InitializeAds();
        // Read straight after InitializeAds with no frame between, so consent that arrived a frame
        // later would fail here.
        EXPECT_EQ(net().PersonalisedAds(), std::string(mode) == "accept");
        Destroy(ads->gameObject());
        // Both singletons go before the next pass, which builds its own pair.
        Destroy(service->gameObject());
        RunFor(0.1);
    }
}

}  // namespace

// One content loader (chosen when the target is built) on any text: it may refuse the text
// with a message, never crash, throw or exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdSettings.h"
#include "levels/CityMap.h"
#include "levels/LevelDefinition.h"
#include "platform/core/Log.h"
#include "platform/input/InputActionAsset.h"
#include "vehicle/CarSetup.h"
#include "vehicle/GroundMaterials.h"
#include "vehicle/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TarnEngine::LogCapture quiet;  // keeps the console clean; cleared every input
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
#if defined(TARN_FUZZ_LEVEL)
    if (auto level = TarnGame::Game::ParseLevelDefinition(text, "fuzz.json"))
        (void)TarnGame::Game::LevelRoute(*level);
#elif defined(TARN_FUZZ_CITY)
    (void)TarnGame::Game::ParseCityMap(text, "fuzz.json");
#elif defined(TARN_FUZZ_CAR)
    (void)TarnGame::CarSetup::FromJson(text, "fuzz.json");
#elif defined(TARN_FUZZ_SETTINGS)
    (void)TarnGame::Settings::FromJson(text, "fuzz.json");
#elif defined(TARN_FUZZ_GROUND)
    (void)TarnGame::GroundMaterials::FromJson(text, "fuzz.json");
#elif defined(TARN_FUZZ_INPUT_MAP)
    (void)TarnEngine::InputActionAsset::FromJsonText(text, "fuzz.json");
#elif defined(TARN_FUZZ_ADS)
    (void)TarnGame::Ads::AdSettings::Parse(text, "fuzz.json");
#else
#error "define the loader this target fuzzes"
#endif
    return 0;
}

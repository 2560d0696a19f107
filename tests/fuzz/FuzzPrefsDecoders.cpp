// The preference decoders on any stored text: Base64, the array, vector, colour, bool and
// string-array blocks, and the 64-bit halves. They may log; they must never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "flow/Tarn_PlayerPrefsX.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using TarnEngine::PlayerPrefs;
using TarnGame::Tarn_PlayerPrefsX;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TarnEngine::LogCapture quiet;  // keeps the console clean; cleared every input
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)TarnEngine::Base64::Decode(text);
    PlayerPrefs::SetString("k", text);
    (void)Tarn_PlayerPrefsX::GetIntArray("k");
    (void)Tarn_PlayerPrefsX::GetFloatArray("k");
    (void)Tarn_PlayerPrefsX::GetVector2Array("k");
    (void)Tarn_PlayerPrefsX::GetVector3Array("k");
    (void)Tarn_PlayerPrefsX::GetQuaternionArray("k");
    (void)Tarn_PlayerPrefsX::GetColorArray("k");
    (void)Tarn_PlayerPrefsX::GetBoolArray("k");
    (void)Tarn_PlayerPrefsX::GetStringArray("k");
    (void)Tarn_PlayerPrefsX::GetIntArray("k", 7, 3);
    (void)Tarn_PlayerPrefsX::GetVector3("k");
    (void)Tarn_PlayerPrefsX::GetQuaternion("k");
    (void)Tarn_PlayerPrefsX::GetColor("k");
    Tarn_PlayerPrefsX::ShowArrayType("k");
    // The same bytes as the two halves of a long and as a bool.
    if (size >= 8) {
        std::int32_t low = 0, high = 0;
        for (int i = 0; i < 4; ++i) {
            low |= static_cast<std::int32_t>(static_cast<std::uint32_t>(data[i]) << (8 * i));
            high |= static_cast<std::int32_t>(static_cast<std::uint32_t>(data[4 + i]) << (8 * i));
        }
        PlayerPrefs::SetInt("l_lowBits", low);
        PlayerPrefs::SetInt("l_highBits", high);
        (void)Tarn_PlayerPrefsX::GetLong("l");
        PlayerPrefs::SetInt("b", low);
        (void)Tarn_PlayerPrefsX::GetBool("b", true);
    }
    return 0;
}

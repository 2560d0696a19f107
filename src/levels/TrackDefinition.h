#pragma once
// Track pieces of stunt and sky levels: reading them from a level file ("track" and
// "deathZones") and resolving chained pieces into absolute start and end poses.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "levels/LevelDefinition.h"

namespace TarnGame::Game {

struct ContentReader;

// Most pieces and death zones a level may hold: a file asking for more is refused, not built.
inline constexpr size_t MaxTrackPieces = 400;
inline constexpr size_t MaxDeathZones = 64;

// Reads the optional "track" and "deathZones" arrays of `root` into `level`; the first problem
// is reported through `reader` (which then marks the file invalid).
void ParseTrack(const nlohmann::json& root, ContentReader& reader, LevelDefinition& level);

// Where one piece starts and ends, with chaining resolved. Positions are deck-top centres.
struct TrackPieceLayout {
    LevelPose start;
    LevelPose end;
};

// The layout of every piece in order; the first piece, if chained, starts at the level start.
std::vector<TrackPieceLayout> LayoutTrack(const LevelDefinition& level);

// The end of a piece that starts at `start` (before any gap or drop of the next piece).
LevelPose TrackPieceEnd(const LevelTrackPiece& piece, const LevelPose& start);

}  // namespace TarnGame::Game

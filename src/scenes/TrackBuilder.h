#pragma once
// Builds the track pieces and death zones of a level from its data: decks, ramps, curves,
// beams and boosters as static boxes, hammers and bars as kinematic bodies, and the sky
// scene's void under the tracks.
namespace TarnEngine {
class Transform;
}
namespace TarnGame::Game {
struct LevelDefinition;
}

namespace TarnGame::Scenes::TrackBuilder {

// Every piece and death zone of `level` under `parent`; a level without either adds nothing.
void Build(const Game::LevelDefinition& level, TarnEngine::Transform* parent);
// Hazy ground far below and one death zone across the whole scene under the tracks.
void BuildSkyVoid();

}  // namespace TarnGame::Scenes::TrackBuilder

/*
 * Turns the track and death zone arrays of a level file into pieces and zones, and pieces into
 * world poses. ParseTrack walks each array and ParsePiece fills one piece; both report through the
 * shared ContentReader, whose ok flag stops the loops and the cross-field checks after a failure.
 * LayoutTrack later walks the parsed pieces in order, carrying the end of one, computed by
 * TrackPieceEnd, to the next as a cursor.
 */
#include "levels/TrackDefinition.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "levels/ContentReader.h"

namespace TarnGame::Game {
using namespace TarnEngine;
using nlohmann::json;

namespace {

// Matching is exact and case-sensitive, and nullopt leaves the error report to the caller. A new
// kind must be added both here and to the message in ParsePiece.
std::optional<TrackPieceKind> ParsePieceKind(const std::string& s) {
    if (s == "straight") return TrackPieceKind::Straight;
    if (s == "ramp") return TrackPieceKind::Ramp;
    if (s == "curve") return TrackPieceKind::Curve;
    if (s == "beam") return TrackPieceKind::Beam;
    if (s == "booster") return TrackPieceKind::Booster;
    if (s == "hammer") return TrackPieceKind::Hammer;
    if (s == "bar") return TrackPieceKind::Bar;
    return std::nullopt;
}

void ParsePiece(const json& o, const std::string& path, ContentReader& r, LevelTrackPiece& p) {
    const json* k = r.Get(o, "kind", path + ".kind", true);
    if (!k) return;
    auto kind = k->is_string() ? ParsePieceKind(k->get<std::string>()) : std::nullopt;
    if (!kind) {
        r.Fail(path + ".kind",
               "must be \"straight\", \"ramp\", \"curve\", \"beam\", \"booster\", \"hammer\" or \"bar\"");
        return;
    }
    p.kind = *kind;
    // The presence of "position" decides chaining: with it the pose is absolute, without it only
    // the yaw is read, as a turn from the previous end.
    if (r.Get(o, "position", path + ".position", false)) {
        p.chained = false;
        p.pose = r.Pose(o, path);
    } else {
        p.pose.yaw = r.Number(o, "yaw", path + ".yaw", 0, false, -360, 360);
    }
    p.gap = r.Number(o, "gap", path + ".gap", 0, false, 0, 60);
    p.drop = r.Number(o, "drop", path + ".drop", 0, false, -60, 60);
    const bool beam = p.kind == TrackPieceKind::Beam;
    // The kind must be known by now because it picks the defaults: a ramp is 12 m long and rises 2
    // m, other kinds are 20 m long and flat, and a beam is 2.6 m wide instead of 8 m.
    p.length = r.Number(o, "length", path + ".length", p.kind == TrackPieceKind::Ramp ? 12.0f : 20.0f, false,
                        1, 400);
    p.width = r.Number(o, "width", path + ".width", beam ? 2.6f : 8.0f, false, 1.8f, 40);
    p.rise =
        r.Number(o, "rise", path + ".rise", p.kind == TrackPieceKind::Ramp ? 2.0f : 0.0f, false, -60, 60);
    // Checks that combine fields run only while r.ok holds, so they do not judge values left by a
    // failed read.
    if (p.kind == TrackPieceKind::Ramp && r.ok && p.rise < 0.2f)
        r.Fail(path + ".rise", "must be at least 0.2 m (a ramp rises)");
    // A ramp of the default 12 m may rise at most 8.4 m.
    if (p.kind == TrackPieceKind::Ramp && r.ok && std::abs(p.rise) > p.length * 0.7f)
        r.Fail(path + ".rise", "must be at most 0.7 x the length (steeper than 35 degrees cannot be driven)");
    p.angle = r.Number(o, "angle", path + ".angle", 90, false, -360, 360);
    p.radius = r.Number(o, "radius", path + ".radius", 20, false, 4, 400);
    // At the default width of 8 m the radius must be at least 5 m, which keeps the inner edge 1 m
    // away from the turning centre.
    if (p.kind == TrackPieceKind::Curve && r.ok && p.radius < p.width * 0.5f + 1)
        r.Fail(path + ".radius", "must exceed half the width by 1 m");
    p.bank = r.Number(o, "bank", path + ".bank", 0, false, -45, 45);
    p.speed = r.Number(o, "speed", path + ".speed", 90, false, 10, 250);
    p.period = r.Number(o, "period", path + ".period", 3, false, 0.5f, 30);
    if (const json* rails = r.Get(o, "rails", path + ".rails", false)) {
        if (rails->is_boolean())
            p.rails = rails->get<bool>();
        else
            r.Fail(path + ".rails", "must be true or false");
    }
}

}  // namespace

void ParseTrack(const json& root, ContentReader& r, LevelDefinition& d) {
    if (const json* track = r.Get(root, "track", "track", false)) {
        if (!track->is_array())
            r.Fail("track", "must be an array of pieces");
        else if (track->size() > MaxTrackPieces)
            r.Fail("track", "has " + std::to_string(track->size()) + " pieces; at most " +
                                std::to_string(MaxTrackPieces) + " are built");
        else
            for (size_t i = 0; i < track->size() && r.ok; ++i) {
                LevelTrackPiece p;
                const std::string path = "track[" + std::to_string(i) + "]";
                ParsePiece((*track)[i], path, r, p);
                if (r.ok && i == 0 && p.chained)
                    r.Fail(path + ".position", "is missing (the first piece starts somewhere)");
                // The piece is pushed even if it failed, so after an error the list can end with a
                // partly read piece; r.ok tells whether it is usable.
                d.track.push_back(p);
            }
    }
    if (const json* zones = r.Get(root, "deathZones", "deathZones", false)) {
        if (!zones->is_array())
            r.Fail("deathZones", "must be an array");
        else if (zones->size() > MaxDeathZones)
            r.Fail("deathZones", "has " + std::to_string(zones->size()) + " zones; at most " +
                                     std::to_string(MaxDeathZones) + " are built");
        else
            for (size_t i = 0; i < zones->size() && r.ok; ++i) {
                std::string path = "deathZones[" + std::to_string(i) + "]";
                LevelDeathZone z;
                if (const json* c = r.Get((*zones)[i], "centre", path + ".centre", true))
                    z.centre = r.Point(*c, path + ".centre");
                if (const json* s = r.Get((*zones)[i], "size", path + ".size", true)) {
                    z.size = r.Point(*s, path + ".size");
                    if (r.ok && (z.size.x < 0.2f || z.size.y < 0.2f || z.size.z < 0.2f))
                        r.Fail(path + ".size", "must be at least 0.2 m on every axis");
                }
                if (const json* v = r.Get((*zones)[i], "visible", path + ".visible", false)) {
                    if (v->is_boolean())
                        z.visible = v->get<bool>();
                    else
                        r.Fail(path + ".visible", "must be true or false");
                }
                d.deathZones.push_back(z);
            }
    }
}

LevelPose TrackPieceEnd(const LevelTrackPiece& p, const LevelPose& start) {
    LevelPose end = start;
    const Vec3 fwd = YawForward(start.yaw);
    const Vec3 right = YawForward(start.yaw + 90);
    // A curve follows a circle whose centre lies one radius to the side, right for a positive
    // angle. From yaw 0 with radius 20 and angle 90 it ends 20 m to the right and 20 m ahead, at
    // yaw 90. Length and rise play no part.
    if (p.kind == TrackPieceKind::Curve) {
        const float a = std::abs(p.angle) * Mathf::Deg2Rad;
        const float side = p.angle >= 0 ? 1.0f : -1.0f;
        end.position =
            start.position + right * (side * p.radius * (1 - std::cos(a))) + fwd * (p.radius * std::sin(a));
        end.yaw = start.yaw + p.angle;
    } else {
        // Length is measured along the heading, not up the slope: a ramp of length 12 and rise 2
        // ends 12 m ahead and 2 m up, with its yaw unchanged.
        end.position = start.position + fwd * p.length + Vec3(0, p.rise, 0);
    }
    return end;
}

std::vector<TrackPieceLayout> LayoutTrack(const LevelDefinition& level) {
    std::vector<TrackPieceLayout> out;
    LevelPose cursor = level.start;  // only used if a (malformed) first piece is chained
    for (const LevelTrackPiece& p : level.track) {
        LevelPose start = p.pose;
        // Gap and drop count only for a chained piece; one with its own position ignores them.
        if (p.chained) {
            // A chained piece's yaw turns relative to the previous end.
            start.position = cursor.position + YawForward(cursor.yaw) * p.gap + Vec3(0, p.drop, 0);
            // An end yaw of 90 and a piece yaw of -30 give 60, while the gap above still follows
            // the old heading of 90.
            start.yaw = cursor.yaw + p.pose.yaw;
        }
        LevelPose end = TrackPieceEnd(p, start);
        out.push_back({start, end});
        cursor = end;
    }
    return out;
}

}  // namespace TarnGame::Game

#pragma once
// The world tour's confirm panel (dimmed, like the next-venue one) and the banner with confetti
// a new tour starts with.

namespace engine {
class Object;
}

namespace game {

class Builder;
class WorldTourMenu;
class TourCheer;

WorldTourMenu& buildWorldTourMenu(const Builder& b, engine::Object& canvas);
TourCheer& buildTourCheer(const Builder& b, engine::Object& canvas);

} // namespace game

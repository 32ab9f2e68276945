/*
 * Builds the boot screen in code: a canvas with backdrop, logo, title and progress bar, then an
 * object carrying the Loader component. The builder only lays things out and wires them; the
 * Loader gets the bar's fill image and the scene loader to work with.
 */
#include "scene/loading_scene.hpp"

#include "locations/loader.hpp"
#include "scene/builder.hpp"

namespace game {

Loader& buildLoadingScene(engine::Scene& scene, engine::SceneLoader& scenes) {
    const Builder b(scene);
    engine::Object& canvas =
        b.node("Canvas", nullptr, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
               {engine::kCanvasWidth, engine::kCanvasHeight});
    b.panel("Background", canvas, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
            engine::Color::rgb(0x1b1826));
    b.picture("Logo", canvas, {0, -170}, {170, 170}, "🎸");
    engine::Text& title = b.label("Title", canvas, {0, -20}, {480, 80}, "Riffhouse", 56);
    title.bold = true;
    title.color = Palette::gold();

    engine::Image& bar = b.panel("ProgressBar", canvas, {0, 110}, {360, 26}, Palette::row());
    bar.cornerRadius = 13;
    engine::Image& fill = b.panel("Progress", bar.object(), {0, 0}, {360, 26}, Palette::button());
    fill.cornerRadius = 13;
    fill.fill = engine::FillMethod::horizontal;
    // Starts the bar empty; with horizontal fill, 0.5 would show 180 of its 360 units.
    fill.fillAmount = 0;
    b.label("LoadingText", canvas, {0, 160}, {360, 40}, "Loading…", 22, engine::Align::center,
            Palette::textDim());

    Loader& loader = scene.create("Loader").add<Loader>();
    loader.progress = fill;
    // Kept as a pointer, so the caller's scene loader has to outlive this component.
    loader.scenes = &scenes;
    return loader;
}

} // namespace game

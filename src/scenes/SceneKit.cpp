/*
 * Builds the pieces a scene is assembled from: the transition canvas, camera rigs, day or night
 * light, a repair station and UI canvases. Each function creates its objects, wires their
 * components together and returns a pointer to what the caller may still adjust. AddFlow holds the
 * most wiring: an Animator drives the fade image, and its events and triggers tie it to
 * SceneTransition. AddNight and AddDaylight both write the shared RenderSettings after a reset, so
 * the one called last decides the look of the scene.
 */
#include "scenes/SceneKit.h"

#include "controls/CinematicCamera.h"
#include "controls/FixedCamera.h"
#include "controls/Tarn_Camera.h"
#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"
#include "garage/ui/ProgressBar.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/UiClickSound.h"
#include "vehicle/SceneManagerController.h"
#include "vehicle/StoredAudio.h"
#include "vehicle/Tarn_RepairStation.h"

namespace TarnGame::SceneKit {
using namespace TarnEngine;

Flow AddFlow() {
    // Everything hangs on the canvas object, so the loader, the transition, the animator and the
    // fade share one lifetime.
    Flow f;
    // Over every scene canvas, under the SDK screens (test ads at 1000, consent at 1100), so an
    // interstitial shown between the closing fade and the load is seen.
    Canvas* canvas = UiFactory::CreateCanvas("TransitionCanvas", 900);
    f.object = canvas->gameObject();
    f.loader = f.object->AddComponent<Scenes::SceneLoader>();
    f.transition = f.object->AddComponent<Scenes::SceneTransition>();
    f.object->AddComponent<StoredAudio>();  // the stored volume and mute, in every scene

    // The fade covers the screen; it catches the pointer only while visible.
    RectTransform* fadeRect = UiFactory::CreateElement("Fade", f.object, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fadeRect->Stretch();
    auto* fade = fadeRect->gameObject()->AddComponent<Image>();
    // When an opening is due the fade starts at alpha 1 and blocks the pointer, so the new scene
    // is not seen bare before the Opening state runs. Otherwise it starts clear and lets clicks
    // through.
    bool opening = Scenes::SceneTransition::ShouldPlayOpeningAnimation();
    fade->color = Color(0.02f, 0.03f, 0.05f, opening ? 1.0f : 0.0f);
    fade->raycastTarget = opening;

    // Loading bar and caption, shown while the next scene builds.
    RectTransform* barRect =
        UiFactory::CreateElement("LoadingBar", f.object, {0.5f, 0.12f}, {0, 0}, {900, 28});
    GameObject* barGo = barRect->gameObject();
    auto* back = barGo->AddComponent<Image>();
    back->color = Color(0.15f, 0.16f, 0.2f, 1);
    RectTransform* fillArea = UiFactory::CreateElement("Fill", barGo, {0, 0.5f}, {0, 0}, {0, 0});
    fillArea->Stretch(4);
    auto* fillImg = fillArea->gameObject()->AddComponent<Image>();
    fillImg->color = Color(0.95f, 0.62f, 0.12f, 1);
    auto* slider = barGo->AddComponent<Slider>();
    slider->fillRect = fillArea;
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    Text* caption = UiFactory::CreateText("Caption", barGo, "Loading", 34, Color(0.9f, 0.92f, 0.95f, 1));
    caption->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 12}, {900, 50});
    auto* bar = barGo->AddComponent<UI::ProgressBar>();
    bar->_progressBar = slider;
    // Hidden only after its parts are wired; the transition's started event below switches it on.
    barGo->SetActive(false);

    auto* t = f.transition;
    t->_progressBar = bar;
    t->_activationDelay = 0.5f;
    t->_trackLoadingProgress = true;
    t->_loadingScene = caption;
    t->_loadingTemplate = "Loading{0}";
    t->_sceneLoaderStarted.AddAuthored(barGo, [barGo] { barGo->SetActive(true); });

    auto* anim = f.object->AddComponent<Animator>();
    // Unscaled time keeps the fade moving while the game's time scale is 0.
    anim->unscaledTime = true;
    // The states below keep copies of this lambda, so it holds a Ref and does nothing once the
    // image is gone.
    Ref<Image> fadeRef(fade);
    auto setAlpha = [fadeRef](float a) {
        if (Image* img = fadeRef.Get()) {
            img->color.a = a;
            // The pointer block follows the alpha: at 0.5 the fade swallows clicks, at 0.01 or
            // less they reach the scene again.
            img->raycastTarget = a > 0.01f;
        }
    };
    // Idle has no sample function, so it leaves the alpha as it was set above. A scene that starts
    // covered therefore stays covered until the opening trigger arrives.
    anim->AddState("Idle", 1, true);
    anim->AddState("Closing", 0.4f).sample = [setAlpha](float t) { setAlpha(t); };
    // Fires at the very end of the 0.4 s Closing state, so the transition hears of it when the
    // fade has run its course.
    anim->AddEvent("Closing", 0.4f, [t] { t->OnAnimationOver(); });
    // Closing leads here and the state keeps writing alpha 1, so the screen stays dark for as long
    // as the load takes.
    anim->AddState("Covered", 1, true).sample = [setAlpha](float) { setAlpha(1); };
    anim->FindState("Closing")->next = "Covered";
    auto& open = anim->AddState("Opening", 0.4f);
    // The mirror of Closing: a sample value of 0.25 gives alpha 0.75 here and 0.25 there.
    open.sample = [setAlpha](float t) { setAlpha(1 - t); };
    open.next = "Idle";
    anim->AddTransition("", Scenes::SceneTransition::SceneClosingTrigger, "Closing");
    anim->AddTransition("", Scenes::SceneTransition::SceneOpeningTrigger, "Opening");
    anim->SetDefaultState("Idle");
    t->_animator = anim;
    return f;
}

// Adds no AudioListener, unlike AddDrivingCamera, so a scene that uses this camera and needs sound
// has to supply one.
Camera* AddCamera(const Vec3& position, const Vec3& target, float fov) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 600.0f;
    cam->transform.SetPosition(position);
    // The position must be set first, because the direction to the target is worked out from where
    // the camera stands.
    cam->transform.LookAt(target);
    return camera;
}

// Creates three separate roots: the fixed rig, the cinematic rig and the driving rig. Only the
// driving rig carries a Camera; the other two supply places and settings for a view.
Tarn_Camera* AddDrivingCamera(const Vec3& position, const Vec3& fixedRigPosition) {
    SceneManagerController::Instance();
    GameObject* fixed = GameObject::Create("Fixed Camera");
    fixed->transform.SetPosition(fixedRigPosition);
    fixed->AddComponent<FixedCamera>();
    GameObject* cinematic = GameObject::Create("Cinematic Camera");
    auto* cinematicRig = cinematic->AddComponent<CinematicCamera>();
    // The shot: the rig stands 10 m ahead of the car looking back; its pivot is 3 m to the side
    // at 1.3 m, aimed at the car's middle, so the car comes on in three-quarter view through a
    // long lens, a look none of the other modes has (and a line to the car above the ground).
    GameObject* shotPivot = GameObject::Create("Pivot", cinematic);
    shotPivot->transform.SetLocalPosition({3, 1.3f, 0});
    // From the pivot at (3, 1.3, 0) the direction (-3, -0.7, 10) leads to (0, 0.6, 10), which is
    // the car's middle 10 m along the rig's forward axis. Change the pivot position and this
    // vector together, or the shot misses the car.
    shotPivot->transform.SetLocalRotation(Quaternion::LookRotation(Vec3(-3, 0.6f - 1.3f, 10)));
    cinematicRig->pivot = shotPivot;
    GameObject* shot = GameObject::Create("Shot", cinematic);
    // 35 degrees is well below the driving view's 55 to 68, which gives the long-lens look.
    shot->AddComponent<Tarn_FOVForCinematicCamera>()->FOV = 35;

    GameObject* rig = GameObject::Create("Driving Camera");
    rig->transform.SetPosition(position);
    // The view is a child without an offset of its own, so it starts exactly where the rig is
    // placed.
    GameObject* view = GameObject::Create("Main Camera", rig);
    view->tag = "MainCamera";
    auto* camera = view->AddComponent<Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 800.0f;
    view->AddComponent<AudioListener>();
    auto* driving = rig->AddComponent<Tarn_Camera>();
    driving->TPSMinimumFOV = 55;  // a wider resting view than the default, so the ground around shows
    driving->TPSMaximumFOV = 68;
    return driving;
}

Light* AddNight(float fogStart, float fogEnd) {
    // These settings are shared, not owned by a scene, so the reset clears what an earlier scene
    // left before the night values go in.
    RenderSettings::Reset();
    RenderSettings::skyTop = {0.01f, 0.015f, 0.04f, 1};
    RenderSettings::skyHorizon = {0.05f, 0.06f, 0.10f, 1};
    RenderSettings::skyGround = {0.02f, 0.02f, 0.03f, 1};
    RenderSettings::ambientSky = {0.05f, 0.06f, 0.10f, 1};
    RenderSettings::ambientGround = {0.02f, 0.02f, 0.025f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    // Fog in the horizon's colour lets distant ground melt into the sky; a different colour would
    // show an edge where the fog is full.
    RenderSettings::fogColor = RenderSettings::skyHorizon;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    // Shadows are switched off twice over, by distance here and on the moon itself below. Moonlit
    // shadows need both changed.
    RenderSettings::shadowDistance = 0;
    GameObject* moon = GameObject::Create("Moon");
    moon->transform.SetEulerAngles({35, 60, 0});
    auto* light = moon->AddComponent<Light>(LightType::Directional);
    light->color = {0.55f, 0.62f, 0.85f, 1};
    light->intensity = 0.06f;
    light->shadows = LightShadows::None;
    return light;
}

// Follows the same steps as AddNight with brighter colours and soft shadows. The sun's intensity
// of 1.05 is 17.5 times the moon's 0.06.
Light* AddDaylight(float fogStart, float fogEnd, float shadowDistance) {
    RenderSettings::Reset();
    RenderSettings::skyTop = {0.20f, 0.40f, 0.75f, 1};
    RenderSettings::skyHorizon = {0.78f, 0.84f, 0.92f, 1};
    RenderSettings::skyGround = {0.45f, 0.46f, 0.48f, 1};
    RenderSettings::ambientSky = {0.42f, 0.47f, 0.56f, 1};
    RenderSettings::ambientGround = {0.26f, 0.25f, 0.24f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = RenderSettings::skyHorizon;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    // Objects farther away than this cast no visible shadow, so a small scene can pass a short
    // distance and a large one a longer one.
    RenderSettings::shadowDistance = shadowDistance;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({52, -40, 0});
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->color = {1.0f, 0.96f, 0.88f, 1};
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;
    return light;
}

GameObject* AddRepairStation(const Vec3& centre, float yaw, float width, float length) {
    GameObject* root = GameObject::Create("Repair Station");
    // The yaw comes in degrees and the quaternion wants radians. All pieces are placed in the
    // root's space, so this one turn carries the whole station.
    root->transform.SetPositionAndRotation(centre, Quat(glm::radians(Vec3(0, yaw, 0))));
    auto look = [](const char* name, const Color& c) {
        auto m = Material::Create(name, ShaderKind::Lit, c);
        m->SetFloat("_Glossiness", 0.3f);
        return m;
    };
    // Gives a piece a mesh and a material but no collider; the station's only collider is the
    // trigger on the root.
    auto piece = [&](const char* name, MeshPtr mesh, const MaterialPtr& m, const Vec3& at) {
        GameObject* go = GameObject::Create(name, root);
        go->transform.SetLocalPosition(at);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>(m);
    };
    // For a width of 6 the post centres stand at 3.4 either side. With posts 0.35 thick, their
    // inner faces are at 3.225, which leaves 0.225 m beyond the pad's edge at 3.
    const float postHeight = 4.2f, half = width * 0.5f + 0.4f;
    // Lifted 2 cm so the pad does not flicker against ground at the same height.
    piece("Pad", MeshKit::Plane(width, length, 1, 1, 1), look("RepairPad", Color(0.15f, 0.62f, 0.3f, 1)),
          Vec3(0, 0.02f, 0));
    auto postLook = look("RepairPost", Color(0.92f, 0.92f, 0.9f, 1));
    piece("Post L", MeshKit::Box({0.35f, postHeight, 0.35f}), postLook, Vec3(-half, postHeight * 0.5f, 0));
    piece("Post R", MeshKit::Box({0.35f, postHeight, 0.35f}), postLook, Vec3(half, postHeight * 0.5f, 0));
    // For a width of 6 the bar is 7.15 long and ends flush with the posts' outer faces. It spans
    // heights 3.4 to 4.2, so 3.4 m stays free below it.
    piece("Sign", MeshKit::Box({2 * half + 0.35f, 0.8f, 0.3f}),
          look("RepairSign", Color(0.1f, 0.7f, 0.35f, 1)), Vec3(0, postHeight - 0.4f, 0));
    auto* volume = root->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    // Centred at 1.5 with a height of 3, the volume runs from the ground to 3 m and covers exactly
    // the pad's area.
    volume->SetCenter(Vec3(0, 1.5f, 0));
    volume->SetSize(Vec3(width, 3, length));
    root->AddComponent<Tarn_RepairStation>();
    return root;
}

Canvas* AddCanvas(const std::string& name, int sortingOrder) {
    // Makes sure the click sound exists before any scene UI does. AddFlow creates its canvas
    // directly and so does not pass through here.
    UiClickSound::Ensure();
    return UiFactory::CreateCanvas(name, sortingOrder);
}

}  // namespace TarnGame::SceneKit

#pragma once
// Scenes: a named set of root objects built by a registered builder. Loading a scene replaces
// the current one at the end of the frame; objects marked to survive loads live in a separate
// persistent scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarnEngine {

class Transform;

class Scene {
public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    int buildIndex() const { return _buildIndex; }
    const std::vector<Transform*>& roots() const { return _roots; }

private:
    friend class Runtime;
    friend class Transform;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = false;  // live: hooks run, objects update
    bool _persistent = false;
    std::vector<Transform*> _roots;
};

// Handed to a scene builder. A builder either creates its objects directly, or splits the work
// into steps (one step per frame under LoadSceneAsync, which reports their progress).
class SceneBuild {
public:
    explicit SceneBuild(Scene& s) : scene(s) {}
    Scene& scene;
    void Step(std::function<void()> step) { _steps.push_back(std::move(step)); }

private:
    friend class Runtime;
    std::vector<std::function<void()>> _steps;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// Progress of an asynchronous load. progress stops at 0.9 while activation is held back, and
// reads 1 once the scene is active.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    std::function<void()> completed;  // called once the scene is active

private:
    friend class Runtime;
    float _progress = 0;
    bool _done = false;
};

}  // namespace TarnEngine

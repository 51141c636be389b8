#pragma once

#include <functional>
#include <string>

namespace platform {

class SceneObject;

// A scene asset ("Prefabs/RootCamera", "SceneShadow"): a factory registered in code that
// fills a new object with children and components. Instantiating makes a new object named
// after the asset and hands it to the factory.
class SceneAsset {
public:
    using Factory = std::function<void(SceneObject& object)>;

    SceneAsset(std::string name, Factory factory) : _name(std::move(name)), _factory(std::move(factory)) {}

    const std::string& Name() const { return _name; }
    // A new object under `parent` (null: a root of the scene new objects go to), built by
    // the factory. An exception from the factory passes to the caller; the object made so
    // far stays.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

private:
    std::string _name;
    Factory _factory;
};

}  // namespace platform

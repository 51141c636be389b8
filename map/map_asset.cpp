/*
 * Turns a parsed map description into a tree of scene objects and hooks that building into the
 * resource registry. On instantiation the registered callback takes a reading started ahead on
 * another thread, or makes one on the spot, logs its problems and passes the description to the
 * builder. The builder makes the controller and the content first, since the decorations and
 * regions hang under these two. The callback and the function that starts an early reading share
 * one future, which holds at most one pending result.
 */
#include "map/map_asset.hpp"

#include "game/root/screen_metrics.hpp"
#include "map/MapBackground.hpp"
#include "map/MapBirds.hpp"
#include "map/MapClouds.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapDots.hpp"
#include "map/MapSprite.hpp"
#include "map/MapWave.hpp"
#include "map/MapWaves.hpp"
#include "map/MapIcons.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_icon_assets.hpp"
#include "map/map_missile_asset.hpp"
#include "map/map_source.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "ui/meshes/PolygonMesh.hpp"
#include "ui/meshes/RadialGradient.hpp"
#include "ui/text/TextLabel.hpp"

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha {

namespace {

// The regions' names in world order: the objects are named after them.
constexpr std::array<const char*, 13> kRegionNames{
    "Tyrania", "Tarzania", "Saharia", "OldUnion", "Siberia", "GreatAsia", "Oceania",
    "Greendom", "Amazonia", "Argrntia", "Calvara", "Whaleland", "Mapleland",
};

// Past the end of the table the name is numbered, so a source may hold more regions than there are
// names: index 13 gives "Region13".
std::string RegionObjectName(std::size_t index) {
    return index < kRegionNames.size() ? kRegionNames[index] : "Region" + std::to_string(index);
}

// The region names read dark on every state's colour, in the map's rim colour.
constexpr const char* RegionNameFont = "Fonts/Stavrel";
constexpr int RegionNameFontSize = 24;
constexpr platform::Color RegionNameInk{0x17 / 255.0f, 0x3a / 255.0f, 0x5c / 255.0f, 1.0f};

platform::SceneObject& Place(const char* name, platform::SceneObject& parent, platform::Vector2 at) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &parent);
    object.transform().SetLocalPosition({at.x, at.y, 0.0f});
    return object;
}

// The view and the icons are created under the region's object and also passed to AddChild; the
// label and the pin are kept just as pointers in the region's fields.
MapRegion& BuildRegion(MapObject& parent, const MapRegionSource& source, std::size_t index) {
    platform::SceneObject& object = platform::SceneObject::Create(RegionObjectName(index), &parent.Object());
    auto& region = object.AddComponent<MapRegion>();
    parent.AddChild(region);
    region.ZoomInCenter = source.ZoomInCenter;
    region.ZoomInSize = source.ZoomInSize;
    region.RocketPlace = source.RocketPlace;

    auto& view = platform::SceneObject::Create("View", &object).AddComponent<MapRegionView>();
    region.AddChild(view);
    // A colour or edge offset absent from the source makes no call, so the view keeps the value it
    // already has.
    if (source.Color1) {
        view.SetRegionColor1(*source.Color1);
    }
    if (source.Color2) {
        view.SetRegionColor2(*source.Color2);
    }
    if (source.EdgeColor) {
        view.SetEdgeColor(*source.EdgeColor);
    }
    if (source.EdgeOffset) {
        view.SetEdgeOffset(*source.EdgeOffset);
    }
    view.SetRegionVertices(source.Outlines);
    region.RegionView = &view;

    // Each outline gets its own collider, on the region's object and not on the view's. It takes
    // just x and y, so {3, 4, 5} becomes {3, 4}.
    for (const auto& outline : source.Outlines) {
        std::vector<platform::Vector2> points;
        points.reserve(outline.size());
        for (const platform::Vector3& p : outline) {
            points.push_back({p.x, p.y});
        }
        auto& collider = object.AddComponent<platform::PolygonCollider2D>();
        collider.SetPoints(std::move(points));
    }

    platform::SceneObject& name = Place("Name", object, source.Name);
    auto& label = name.AddComponent<TextLabel>();
    label.SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>(RegionNameFont));
    label.SetFontSize(RegionNameFontSize);
    label.SetColor(RegionNameInk);
    label.SetHorizontal(HorizontalAlignment::Center);
    label.SetVertical(VerticalAlignment::Center);
    region.Name = &label;
    region.PinObject = &Place("Pin", object, source.Pin).AddComponent<MapPin>();
    auto& icons = Place("Icons", object, source.Icons).AddComponent<MapIcons>();
    region.AddChild(icons);
    region.IconsObject = &icons;
    return region;
}

// Depths: larger is farther and drawn first. The regions lie at 0 with their edge strips
// behind them; the sea's layers lie farther still, the sky's nearer.
constexpr float BackgroundZ = 48.0f;
constexpr float PictureZ = 46.0f;
constexpr float DotsZ = 44.0f;
constexpr float FishZ = 42.0f;
constexpr float WavesZ = 40.0f;
constexpr float OilWellsZ = -1.0f;
constexpr float BirdsZ = -15.0f;
constexpr float CloudsZ = -20.0f;

// T must convert to MapObject, since the new layer goes to the parent's AddChild. The depth is a
// local z, counted from the parent's own.
template <class T>
T& Layer(MapObject& parent, const char* name, float z) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &parent.Object());
    object.transform().SetLocalPosition({0.0f, 0.0f, z});
    auto& layer = object.AddComponent<T>();
    parent.AddChild(layer);
    return layer;
}

// Sprites sit at local z 0 and so share the group's depth. An empty list still yields a group,
// just without sprites.
MapObject& SpriteGroup(MapObject& parent, const char* name, float z, const std::vector<MapSpriteSource>& sprites) {
    auto& group = Layer<MapObject>(parent, name, z);
    for (const MapSpriteSource& source : sprites) {
        MapSprite& sprite = MapSprite::Create(group.Object(), source.Sprite, source.Sprite);
        sprite.transform().SetLocalPosition({source.Position.x, source.Position.y, 0.0f});
        sprite.SetScale({source.Scale, source.Scale, 1.0f});
        group.AddChild(sprite);
    }
    return group;
}

// The lines of a group share one outline and colour and get no position of their own. MapWaves is
// added to the group's object once its lines exist; a Count of 0 leaves it without lines.
MapObject& BuildWaves(MapObject& parent, const MapSource& source) {
    auto& waves = Layer<MapObject>(parent, "Waves", WavesZ);
    for (const MapWavesSource& group : source.Waves) {
        platform::SceneObject& object = platform::SceneObject::Create("WaveGroup", &waves.Object());
        object.transform().SetLocalPosition({group.Position.x, group.Position.y, 0.0f});
        for (int i = 0; i < group.Count; ++i) {
            platform::SceneObject& line = platform::SceneObject::Create("Wave" + std::to_string(i), &object);
            auto& mesh = line.AddComponent<PolygonMesh>();
            mesh.SetVertices(group.Outline);
            auto& wave = line.AddComponent<MapWave>();
            wave.WaveMesh = &mesh;
            wave.SetColor(group.Color);
        }
        auto& rolling = object.AddComponent<MapWaves>();
        rolling.Offset = group.Offset;
        waves.AddChild(rolling);
    }
    return waves;
}

// Adds everything but the regions. Background, picture, dots, birds and clouds are made only if
// the source asks for them, and the controller's pointer to an omitted one is not set here; fish,
// waves, oil wells and mask are made regardless.
void BuildDecorations(MapController& map, MapObject& content, const MapSource& source) {
    if (source.Background) {
        platform::SceneObject& object = platform::SceneObject::Create("Background", &map.Object());
        auto& gradient = object.AddComponent<RadialGradient>();
        const platform::Vector3 zero = Help::TargetScreenZero();
        const platform::Vector3 size = Help::TargetScreenSize();
        // Moving the corner by 20 and adding 40 to the size leaves a margin of 20 on each side: a
        // screen from 0 to 1000 is covered from -20 to 1020.
        object.transform().SetPosition({zero.x - 20.0f, zero.y - 20.0f, BackgroundZ});
        gradient.SetContentSize({size.x + 40.0f, size.y + 40.0f});
        gradient.SetProportional(false);
        gradient.SetColor1(source.Background->Color1);
        gradient.SetColor2(source.Background->Color2);
        gradient.SetOpacity(source.Background->Opacity);
        gradient.SetUvShift(source.Background->UvShift);
        gradient.SetUvSpread(source.Background->UvSpread);
        map.Background = &gradient;
    }
    if (source.Picture) {
        auto& picture = Layer<MapBackground>(content, "MapBackground", PictureZ);
        MapSprite& sprite = MapSprite::Create(picture.Object(), "Picture", *source.Picture);
        // Laid over the content at scale 1, whatever the sprite's own size.
        if (platform::Sprite* drawn = sprite.Sprite(); drawn != nullptr && drawn->CurrentSprite() != nullptr) {
            const platform::Vector2 own = drawn->CurrentSprite()->size;
            // Guards the division below: a sprite with a zero side keeps its scale. Content of
            // 2000 by 1000 over a 500 by 500 sprite gives scales 4 and 2, so proportions may
            // change.
            if (own.x > 0.0f && own.y > 0.0f) {
                sprite.SetScale({source.ContentSize.x / own.x, source.ContentSize.y / own.y, 1.0f});
            }
        }
        sprite.transform().SetLocalPosition({source.ContentSize.x * 0.5f, source.ContentSize.y * 0.5f, 0.0f});
        picture.AddChild(sprite);
    }
    // The width alone decides whether the layer exists; birds and clouds below follow the same
    // rule.
    if (source.DotsContentSize.x > 0.0f) {
        auto& dots = Layer<MapDots>(content, "Dots", DotsZ);
        dots.SetContentSize(source.DotsContentSize);
        dots.SetDotSize(source.DotSize);
        dots.SetSpace(source.DotSpace);
        dots.SetColor(source.DotColor);
        map.Dots = &dots;
    }
    map.Fish = &SpriteGroup(content, "Fish", FishZ, source.Fish);
    map.Waves = &BuildWaves(content, source);
    map.OilWells = &SpriteGroup(content, "OilWells", OilWellsZ, source.OilWells);
    if (source.BirdsContentSize.x > 0.0f) {
        auto& birds = Layer<MapBirds>(content, "Birds", BirdsZ);
        birds.ContentSize = source.BirdsContentSize;
        map.Birds = &birds;
    }
    if (source.CloudsContentSize.x > 0.0f) {
        auto& clouds = Layer<MapClouds>(content, "Clouds", CloudsZ);
        clouds.ContentSize = source.CloudsContentSize;
        clouds.ParallaxFactor = source.CloudsParallax;
        map.Clouds = &clouds;
    }
    platform::SceneObject& mask = platform::SceneObject::Create("Mask", &map.Object());
    mask.transform().SetLocalScale({source.MaskSize.x, source.MaskSize.y, 1.0f});
    map.Mask = &mask;
}

}  // namespace

// The controller sits on the given object. The pan and zoom component and the MapObject that
// parents the regions share the child "Content", so what hangs below it moves and scales together.
void BuildMap(platform::SceneObject& object, const MapSource& source) {
    auto& root = object.AddComponent<MapController>();
    platform::SceneObject& contentObject = platform::SceneObject::Create("Content", &object);
    auto& content = contentObject.AddComponent<MapContent>();
    content.Padding = source.Padding;
    content.SetContentSize(source.ContentSize);
    content.SetMinScale(source.MinScale);
    content.SetMaxScale(source.MaxScale);
    // Opens at scale 1 unless the minimum is larger, axis by axis: a minimum of 0.5 gives 1, one
    // of 1.5 gives 1.5.
    content.SetScale({std::max(1.0f, source.MinScale.x), std::max(1.0f, source.MinScale.y)});
    content.SetPosition({-source.Padding, -source.Padding});
    root.Content = &content;
    auto& regions = contentObject.AddComponent<MapObject>();
    root.AddChild(regions);
    BuildDecorations(root, regions, source);
    // The controller's list keeps the source's order, and the index also picks the object's name,
    // so reordering the source renames regions.
    for (std::size_t i = 0; i < source.Regions.size(); ++i) {
        root.Regions.emplace_back(&BuildRegion(regions, source.Regions[i], i));
    }
}

namespace {

// The outcome of one reading, with problems kept as text to be logged at instantiation. If found
// is true but source is empty, the file was read but gave no map; problems may also accompany a
// source that is still built.
struct MapReading {
    bool found = false;
    std::optional<MapSource> source;
    std::vector<std::string> problems;
};

// Touches no engine state: it may run on a thread of its own.
MapReading ReadMapFile(const std::optional<std::string>& file) {
    MapReading reading;
    const auto bytes = file ? platform::Resources::ReadFile(*file) : std::nullopt;
    if (bytes) {
        reading.found = true;
        reading.source = ReadMapSource(*bytes, DefaultMapSource, reading.problems);
    }
    return reading;
}

}  // namespace

// Both lambdas share ownership of the future, so it outlives this call, but they hold the
// resources by reference, which must outlive them. The future is used without a lock, so call both
// from one thread.
std::function<void()> RegisterMapAssets(platform::Resources& resources) {
    RegisterMapIconAssets(resources);
    RegisterMapMissileAsset(resources);
    auto ahead = std::make_shared<std::future<MapReading>>();
    resources.RegisterSceneAsset(DefaultMapAsset, [&resources, ahead](platform::SceneObject& object) {
        // get() leaves the future empty, so the next instantiation reads the file again.
        const MapReading reading =
            ahead->valid() ? ahead->get() : ReadMapFile(resources.FindAssetFile(DefaultMapSource));
        // Returning here leaves the object without even a MapController, so whoever uses the
        // instance must allow for that.
        if (!reading.found) {
            platform::Log::Error(std::string("Map '") + DefaultMapSource + "' is missing; the map has no regions");
            return;
        }
        for (const std::string& problem : reading.problems) {
            platform::Log::Error(problem);
        }
        if (reading.source) {
            BuildMap(object, *reading.source);
        }
    });
    // A repeated call does nothing while a reading waits to be taken. The path is looked up on the
    // calling thread before the new one starts, so the new thread works from the path alone and
    // needs no access to the registry.
    return [&resources, ahead] {
        if (!ahead->valid()) {
            *ahead = std::async(std::launch::async, ReadMapFile, resources.FindAssetFile(DefaultMapSource));
        }
    };
}

}  // namespace Alpha

#include "map/map_asset.hpp"

#include "map/MapContent.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_icon_assets.hpp"
#include "map/map_source.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/io/Log.hpp"
#include "ui/text/TextLabel.hpp"

#include <array>

namespace Alpha {

namespace {

// The regions' names in world order: the objects are named after them.
constexpr std::array<const char*, 13> kRegionNames{
    "Tyrania", "Tarzania", "Saharia", "OldUnion", "Siberia", "GreatAsia", "Oceania",
    "Greendom", "Amazonia", "Argrntia", "Calvara", "Whaleland", "Mapleland",
};

std::string RegionObjectName(std::size_t index) {
    return index < kRegionNames.size() ? kRegionNames[index] : "Region" + std::to_string(index);
}

platform::SceneObject& Place(const char* name, platform::SceneObject& parent, platform::Vector2 at) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &parent);
    object.transform().SetLocalPosition({at.x, at.y, 0.0f});
    return object;
}

void BuildRegion(MapObject& parent, const MapRegionSource& source, std::size_t index) {
    platform::SceneObject& object = platform::SceneObject::Create(RegionObjectName(index), &parent.Object());
    auto& region = object.AddComponent<MapRegion>();
    parent.AddChild(region);
    region.ZoomInCenter = source.ZoomInCenter;
    region.ZoomInSize = source.ZoomInSize;
    region.RocketPlace = source.RocketPlace;

    auto& view = platform::SceneObject::Create("View", &object).AddComponent<MapRegionView>();
    region.AddChild(view);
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
    label.SetHorizontal(HorizontalAlignment::Center);
    label.SetVertical(VerticalAlignment::Center);
    region.Name = &label;
    region.PinObject = &Place("Pin", object, source.Pin);
    region.IconsObject = &Place("Icons", object, source.Icons);
}

}  // namespace

void BuildMap(platform::SceneObject& object, const MapSource& source) {
    auto& root = object.AddComponent<MapObject>();
    platform::SceneObject& contentObject = platform::SceneObject::Create("Content", &object);
    auto& content = contentObject.AddComponent<MapContent>();
    content.Padding = source.Padding;
    content.SetContentSize(source.ContentSize);
    content.SetMinScale(source.MinScale);
    content.SetMaxScale(source.MaxScale);
    content.SetScale({std::max(1.0f, source.MinScale.x), std::max(1.0f, source.MinScale.y)});
    content.SetPosition({-source.Padding, -source.Padding});
    auto& regions = contentObject.AddComponent<MapObject>();
    root.AddChild(regions);
    for (std::size_t i = 0; i < source.Regions.size(); ++i) {
        BuildRegion(regions, source.Regions[i], i);
    }
}

void RegisterMapAssets(platform::Resources& resources) {
    RegisterMapIconAssets(resources);
    resources.RegisterSceneAsset(DefaultMapAsset, [&resources](platform::SceneObject& object) {
        const auto bytes = resources.ReadAssetFile(DefaultMapSource);
        if (!bytes) {
            platform::Log::Error(std::string("Map '") + DefaultMapSource + "' is missing; the map has no regions");
            return;
        }
        std::vector<std::string> problems;
        const std::optional<MapSource> source = ReadMapSource(*bytes, DefaultMapSource, problems);
        for (const std::string& problem : problems) {
            platform::Log::Error(problem);
        }
        if (source) {
            BuildMap(object, *source);
        }
    });
}

}  // namespace Alpha

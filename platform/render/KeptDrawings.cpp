#include "platform/render/KeptDrawings.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

bool KeptDrawings::Draw(std::uint64_t camera, std::uint64_t renderer, const Mesh& mesh, const Material& material,
                        const PointPlacement& placement, MaterialProgram program, bool keep, const RectInt* within,
                        DrawList& list, int at) {
    Kept& kept = _kept[{camera, renderer}];
    kept.used = true;
    const std::optional<RectInt> area = within != nullptr ? std::optional(*within) : std::nullopt;
    const bool stands = kept.mesh == mesh.InstanceId() && kept.meshVersion == mesh.Version() &&
                        kept.material == material.InstanceId() && kept.materialVersion == material.Version() &&
                        kept.placement.SameAs(placement) && kept.within == area;
    // The list holds what it held once built with the item there, the item too.
    if (stands && kept.at == at && kept.list == list.Stamp()) {
        return kept.paints;
    }
    kept.at = at;
    if (!stands) {
        kept.mesh = mesh.InstanceId();
        kept.meshVersion = mesh.Version();
        kept.material = material.InstanceId();
        kept.materialVersion = material.Version();
        kept.placement = placement;
        kept.within = area;
        kept.drawn.Clear();
    }
    if (!keep) {
        placement.Place(mesh, _points);
        kept.paints = !PointPlacement::LieOutside(_points, within) &&
                      PutProgramItem(program, {mesh, material, _points}, renderer, list, at, _item);
        return kept.paints;
    }
    // One outside is kept as no drawing, and its points placed again while it is not drawn.
    if (kept.drawn.ItemCount() != 1) {
        placement.Place(mesh, _points);
        kept.drawn.Clear();
        if (!PointPlacement::LieOutside(_points, within)) {
            program({mesh, material, _points}, kept.drawn);
            kept.drawn.EndItem(renderer);
        }
    }
    kept.paints = kept.drawn.ItemCount() == 1 && kept.drawn.ItemPaints(0);
    if (kept.paints) {
        list.PutItem(at, kept.drawn, 0);
    }
    return kept.paints;
}

void KeptDrawings::EndList(std::uint64_t camera, const DrawList& list) {
    const auto first = _kept.lower_bound({camera, 0});
    for (auto it = first; it != _kept.end() && it->first.first == camera;) {
        if (!it->second.used) {
            it = _kept.erase(it);
        } else {
            it->second.used = false;
            it->second.list = list.Stamp();
            ++it;
        }
    }
}

}  // namespace platform

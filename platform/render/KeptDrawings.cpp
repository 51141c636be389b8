/*
 * Skips redrawing items whose inputs have not changed since a camera's list was last built. Draw
 * looks up the entry for a camera and renderer, compares its recorded inputs, and then leaves the
 * list's item, copies the kept drawing or runs the program. Each Draw also marks its entry used
 * and notes it in the camera's order; EndList relies on both to drop stale entries and ready the
 * order for the next list.
 */
#include "platform/render/KeptDrawings.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

#include <algorithm>

namespace platform {

bool KeptDrawings::Draw(std::uint64_t camera, std::uint64_t renderer, const Mesh& mesh, const Material& material,
                        const PointPlacement& placement, MaterialProgram program, bool keep, const RectInt* within,
                        DrawList& list, int at) {
    Kept& kept = Find(camera, renderer);
    kept.used = true;
    const std::optional<RectInt> area = within != nullptr ? std::optional(*within) : std::nullopt;
    const bool stands = kept.mesh == mesh.InstanceId() && kept.meshVersion == mesh.Version() &&
                        kept.material == material.InstanceId() && kept.materialVersion == material.Version() &&
                        kept.placement.SameAs(placement) && kept.within == area;
    // One that painted nothing paints nothing again; one that painted stands where the list
    // holds what it put there.
    if (stands && (!kept.paints || (at < list.ItemCount() && list.ItemStamp(at) == kept.put))) {
        return kept.paints;
    }
    if (!stands) {
        kept.mesh = mesh.InstanceId();
        kept.meshVersion = mesh.Version();
        kept.material = material.InstanceId();
        kept.materialVersion = material.Version();
        kept.placement = placement;
        kept.within = area;
        // Emptying the drawing is what makes the item count test below run the program again for
        // the new inputs.
        kept.drawn.Clear();
    }
    if (!keep) {
        placement.Place(mesh, _points);
        // Points outside the area short-circuit this, so the program does not run and the item
        // counts as painting nothing.
        kept.paints = !PointPlacement::LieOutside(_points, within) &&
                      PutProgramItem(program, {mesh, material, _points}, renderer, list, at, _item);
        kept.put = kept.paints ? list.ItemStamp(at) : 0;
        return kept.paints;
    }
    // Drawn again where what it is drawn from changed; one outside is kept as no drawing.
    if (kept.drawn.ItemCount() != 1) {
        placement.Place(mesh, _points);
        kept.drawn.Clear();
        if (!PointPlacement::LieOutside(_points, within)) {
            program({mesh, material, _points}, kept.drawn);
            kept.drawn.EndItem(renderer);
        }
    }
    kept.paints = kept.drawn.ItemCount() == 1 && kept.drawn.ItemPaints(0);
    kept.put = 0;
    if (kept.paints) {
        list.PutItem(at, kept.drawn, 0);
        kept.put = list.ItemStamp(at);
    }
    return kept.paints;
}

KeptDrawings::Order& KeptDrawings::OrderOf(std::uint64_t camera) {
    const auto found =
        std::find_if(_orders.begin(), _orders.end(), [camera](const Order& order) { return order.camera == camera; });
    if (found != _orders.end()) {
        return *found;
    }
    _orders.push_back({camera, {}, {}});
    return _orders.back();
}

KeptDrawings::Kept& KeptDrawings::Find(std::uint64_t camera, std::uint64_t renderer) {
    const std::pair<std::uint64_t, std::uint64_t> key{camera, renderer};
    Order& order = OrderOf(camera);
    // What the last list's renderers were drawn with stands until its EndList forgets what
    // none of them used.
    const std::size_t at = order.now.size();
    // Pointers to map entries survive later insertions, so they can be held between lists. If the
    // last order was A, B, C and B is now absent, C at place 1 meets B's key and is found through
    // the map instead.
    Entry* entry =
        at < order.last.size() && order.last[at]->first == key ? order.last[at] : &*_kept.try_emplace(key).first;
    order.now.push_back(entry);
    return entry->second;
}

void KeptDrawings::EndList(std::uint64_t camera) {
    Order& order = OrderOf(camera);
    // Swap before erasing: the entries now in `last` were all marked used by Draw and survive the
    // loop, while the older pointers, some to entries about to be erased, are cleared.
    order.last.swap(order.now);
    order.now.clear();
    const auto first = _kept.lower_bound({camera, 0});
    for (auto it = first; it != _kept.end() && it->first.first == camera;) {
        if (!it->second.used) {
            it = _kept.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace platform

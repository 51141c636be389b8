#include "platform/render/KeptDrawings.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

#include <cstring>

namespace platform {

void KeptDrawings::Draw(std::uint64_t camera, std::uint64_t renderer, const ProgramInput& input,
                        MaterialProgram program, DrawList& list) {
    Kept& kept = _kept[{camera, renderer}];
    kept.used = true;
    // Bit for bit: a point at -0 draws a vertex unlike one at 0.
    const bool stands = kept.drawn.ItemCount() == 1 && kept.mesh == input.mesh.InstanceId() &&
                        kept.meshVersion == input.mesh.Version() && kept.material == input.material.InstanceId() &&
                        kept.materialVersion == input.material.Version() &&
                        kept.points.size() == input.points.size() &&
                        (kept.points.empty() ||
                         std::memcmp(kept.points.data(), input.points.data(), kept.points.size() * sizeof(Vector2)) == 0);
    if (!stands) {
        kept.mesh = input.mesh.InstanceId();
        kept.meshVersion = input.mesh.Version();
        kept.material = input.material.InstanceId();
        kept.materialVersion = input.material.Version();
        kept.points.assign(input.points.begin(), input.points.end());
        kept.drawn.Clear();
        program(input, kept.drawn);
        kept.drawn.EndItem(renderer);
    }
    list.AppendItems(kept.drawn, 0, 1);
}

void KeptDrawings::EndList(std::uint64_t camera) {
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

/*
 * Passes the wave's displayed colour to its polygon mesh, if there is one, and refreshes it.
 */
#include "map/MapWave.hpp"

#include "ui/meshes/PolygonMesh.hpp"

namespace Alpha {

void MapWave::OnColorChanged() {
    if (PolygonMesh* mesh = WaveMesh.Get()) {
        mesh->SetColor(DisplayedColor());
        mesh->UpdateView();
    }
}

}  // namespace Alpha

# The atlas baker and the atlases it bakes from the recipes under assets/art/: each
# recipe NAME.atlas becomes Atlases/NAME/NAME.png and NAME.json in the built asset folder,
# where the game loads "Atlases/NAME/NAME"; and the single sprites (below).
add_library(tools_atlas STATIC
    AtlasRecipe.cpp
    atlas_page.cpp
    atlas_painting.cpp
)
target_include_directories(tools_atlas PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tools_atlas PUBLIC platform_sprites PRIVATE regime_build)

add_executable(atlas_baker atlas_baker.cpp)
target_link_libraries(atlas_baker PRIVATE tools_atlas platform_backend_sdl regime_build)

set(REGIME_ATLASES
    Achievements
    Cards
    CardsBig
    Demo
    Dialogs
    Free
    Gameplay
    MainMenu
    Map
    PromotionDialogs
    Scenarios
    Tutorial
)
set(REGIME_ATLAS_OUTPUTS)
foreach(atlas IN LISTS REGIME_ATLASES)
    regime_bake_atlas(${PROJECT_SOURCE_DIR}/assets/art/${atlas}.atlas ${REGIME_ASSET_DIR}/Atlases/${atlas}
                      REGIME_ATLAS_OUTPUTS)
endforeach()

# Pictures loaded as one sprite by path ("dot"): each sprite of assets/art/Single.sprites
# becomes NAME.png at the top of the built asset folder.
set(REGIME_SINGLE_SPRITES dot)
set(REGIME_SINGLE_SPRITE_RECIPE ${PROJECT_SOURCE_DIR}/assets/art/Single.sprites)
list(TRANSFORM REGIME_SINGLE_SPRITES PREPEND ${REGIME_ASSET_DIR}/ OUTPUT_VARIABLE REGIME_SINGLE_SPRITE_OUTPUTS)
list(TRANSFORM REGIME_SINGLE_SPRITE_OUTPUTS APPEND .png)
add_custom_command(
    OUTPUT ${REGIME_SINGLE_SPRITE_OUTPUTS}
    COMMAND atlas_baker --single ${REGIME_SINGLE_SPRITE_RECIPE} ${REGIME_ASSET_DIR}
    DEPENDS atlas_baker ${REGIME_SINGLE_SPRITE_RECIPE}
    COMMENT "Baking the single sprites"
    VERBATIM)
add_custom_target(atlases ALL DEPENDS ${REGIME_ATLAS_OUTPUTS} ${REGIME_SINGLE_SPRITE_OUTPUTS})

# The atlas baker and the atlases it bakes from the recipes under assets/art/: each
# recipe NAME.atlas becomes Atlases/NAME/NAME.png and NAME.json in the built asset folder,
# where the game loads "Atlases/NAME/NAME".
add_library(tools_atlas STATIC
    AtlasRecipe.cpp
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
    set(recipe ${PROJECT_SOURCE_DIR}/assets/art/${atlas}.atlas)
    set(folder ${REGIME_ASSET_DIR}/Atlases/${atlas})
    add_custom_command(
        OUTPUT ${folder}/${atlas}.png ${folder}/${atlas}.json
        COMMAND atlas_baker ${recipe} ${folder}
        DEPENDS atlas_baker ${recipe}
        COMMENT "Baking the atlas ${atlas}"
        VERBATIM)
    list(APPEND REGIME_ATLAS_OUTPUTS ${folder}/${atlas}.png ${folder}/${atlas}.json)
endforeach()
add_custom_target(atlases ALL DEPENDS ${REGIME_ATLAS_OUTPUTS})

# Build settings shared by every target of the project. Targets opt in by linking
# `regime_build` PRIVATE; nothing here touches the global flags.
add_library(regime_build INTERFACE)

target_compile_options(regime_build INTERFACE
    -Wall -Wextra -Wpedantic
    # The rules compute in single precision and must give the same numbers on every
    # machine: no fused multiply-add contraction, and never -ffast-math.
    -ffp-contract=off
    $<$<BOOL:${REGIME_WERROR}>:-Werror>
    # GCC 12 reports overlapping or overflowing copies inside libstdc++'s own string and
    # vector code once it is inlined at -O2; the reports are false, and the sanitizer run
    # checks memory for real.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-stringop-overflow>
)

if(REGIME_ASAN)
    target_compile_options(regime_build INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
        # GCC's flow analysis reports uninitialised reads inside the standard library's
        # std::function and std::optional once the sanitizers instrument optimised code;
        # these are false positives, and the sanitizers themselves check the real thing.
        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
        # Line tables are all the sanitizers' reports read; full debug information made
        # every instrumented test program half a gigabyte, past what a CI machine's disk holds.
        -g1)
    target_link_options(regime_build INTERFACE -fsanitize=address,undefined)
endif()

if(REGIME_TSAN)
    target_compile_options(regime_build INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(regime_build INTERFACE -fsanitize=thread)
endif()

# Bakes the atlas recipe `recipe` into NAME.png and NAME.json in `folder` (NAME: the recipe's
# file name without ".atlas") and appends both outputs to the list named by `outputs`.
function(regime_bake_atlas recipe folder outputs)
    get_filename_component(atlas ${recipe} NAME_WE)
    add_custom_command(
        OUTPUT ${folder}/${atlas}.png ${folder}/${atlas}.json
        COMMAND atlas_baker ${recipe} ${folder}
        DEPENDS atlas_baker ${recipe}
        COMMENT "Baking the atlas ${atlas}"
        VERBATIM)
    set(${outputs} ${${outputs}} ${folder}/${atlas}.png ${folder}/${atlas}.json PARENT_SCOPE)
endfunction()

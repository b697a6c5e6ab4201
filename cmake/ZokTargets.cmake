# Engine code builds without exceptions and RTTI: failures are results and
# flags, class identity is the class CRC.
function(zok_engine_flags target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
endfunction()

# Reads cmake/layers.txt: ZOK_LAYERS (bottom to top), and for each layer
# ZOK_LAYER_DIR_<layer>, ZOK_LAYER_USES_<layer>; ZOK_TEST_USES_<layer> for
# the extra uses of a layer's tests.
function(zok_read_layers)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt lines)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
  set(layers)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields first second)
    if(first STREQUAL "tests")
      set(ZOK_TEST_USES_${second} ${fields} PARENT_SCOPE)
    else()
      list(APPEND layers ${first})
      set(ZOK_LAYER_DIR_${first} ${second} PARENT_SCOPE)
      set(ZOK_LAYER_USES_${first} ${fields} PARENT_SCOPE)
    endif()
  endforeach()
  set(ZOK_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# The sources of a layer: every .cpp and .c below its folder, and nothing
# else, so that a library cannot pick up another layer's files.
function(zok_layer_sources out layer)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${ZOK_LAYER_DIR_${layer}}/*.cpp
    ${PROJECT_SOURCE_DIR}/${ZOK_LAYER_DIR_${layer}}/*.c)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets a layer links: each layer it uses that has a target, or, for
# a layer without sources yet, what that layer uses in turn.
function(zok_layer_link_targets out layer)
  set(targets)
  foreach(used IN LISTS ARGN)
    if(TARGET zok_${used})
      list(APPEND targets zok_${used})
    else()
      zok_layer_link_targets(below ${used} ${ZOK_LAYER_USES_${used}})
      list(APPEND targets ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES targets)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# One static library zok_<layer> per layer folder with sources, linked to
# the layers below it; a folder without sources yields no library. The
# program (app) is the library zok_app, the program's replacement of the
# global new and delete (zok_app_memory, objects, so that they replace the C
# library's operators) and the executable zok: a main of a few lines over
# them. The program's test program links the same two.
set(ZOK_APP_MAIN ${PROJECT_SOURCE_DIR}/app/main.cpp)
set(ZOK_APP_MEMORY ${PROJECT_SOURCE_DIR}/app/StartupMemory.cpp)
function(zok_layer_targets)
  foreach(layer IN LISTS ZOK_LAYERS)
    zok_layer_sources(sources ${layer})
    if(NOT sources)
      message(STATUS "layer ${layer}: no sources in ${ZOK_LAYER_DIR_${layer}}/, no library")
      continue()
    endif()
    if(layer STREQUAL "app")
      list(REMOVE_ITEM sources ${ZOK_APP_MAIN} ${ZOK_APP_MEMORY})
    endif()
    add_library(zok_${layer} STATIC ${sources})
    set(target zok_${layer})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    zok_layer_link_targets(links ${layer} ${ZOK_LAYER_USES_${layer}})
    target_link_libraries(${target} PUBLIC ${links})
    zok_engine_flags(${target})
    zok_unity(${target})
    zok_library_pch(${target} ${layer})
    if(layer STREQUAL "app")
      add_library(zok_app_memory OBJECT ${ZOK_APP_MEMORY})
      target_link_libraries(zok_app_memory PRIVATE zok_core)
      zok_engine_flags(zok_app_memory)
      add_executable(zok ${ZOK_APP_MAIN})
      target_link_libraries(zok PRIVATE zok_app zok_app_memory)
      zok_engine_flags(zok)
    endif()
  endforeach()
endfunction()

# Unity builds: a target's sources compiled ZOK_UNITY_BATCH at a time, when
# ZOK_UNITY is on. A source whose file-local names clash with another's is
# kept out of the batches with SKIP_UNITY_BUILD_INCLUSION.
# Sources whose file-local helpers share a name with another file's (an
# anonymous-namespace function or constant): compiled on their own.
set(ZOK_UNITY_SKIP
  sdk/ax/AXRmt.cpp
  sdk/gx/GX.cpp
  sdk/gx/GXRaster.cpp
  sdk/gx/GXRasterSpan.cpp
  sdk/gx/GXRasterSpanWide.cpp
  sdk/gx/GXFrameFiles.cpp
  sdk/gx/GXTexture.cpp
  sdk/kpad/KPAD.cpp
  sdk/nand/NAND.cpp
  sdk/vi/VI.cpp
  sdk/wpad/WPAD.cpp
  core/memory/Memory.cpp
  engine/actors/ActorBind.cpp
  engine/managers/SceneManager.cpp
  engine/object/Pickable.cpp
  engine/scene/Scene.cpp
  engine/scene/SubSceneActor.cpp
  engine/world/ObjectGroup.cpp
  engine/world/World.cpp
  engine/world/WorldCells.cpp
  tests/core/file/PathTest.cpp
  tests/core/string/String8Test.cpp
  tests/core/string/StringTest.cpp
  # Sources whose file-local names clash with another file's of their batch
  # at the batch sizes above.
  core/file/FileOpen.cpp
  game/player/states/Bor_PCStateHitRelease.cpp
  game/player/states/Bor_PCStateHitRelease_Crush.cpp
  game/player/states/Bor_PCStateHitRelease_Queue.cpp
  game/enemies/Bor_AIMurkelusVorrixBehavior.cpp
  game/collectibles/Bor_PickedGletTrajectoryFollower.cpp
  tests/core/math/MathArchiveTest.cpp
  tests/sdk/vi/VITest.cpp
  # The level road's sources: they share their helpers through one namespace,
  # which each opens to the file with a using-directive.
  app/LevelRoad.cpp
  app/LevelRoadFrameLine.cpp
  app/LevelRoadPartners.cpp
  # A demo data source whose file-local helpers share names with another's.
  tools/demo_data/DemoHeroPunches.cpp
  # The demo data's core: it opens its sources' shared namespace to the file.
  tools/demo_data/DemoDataWriter.cpp
)

# The headers most of a library's sources include, precompiled once for the
# library when ZOK_LIBRARY_PCH is on (each batch then reads them instead of
# parsing them); only headers of the layer and the layers below it. In the
# sanitizer build, each library's batches compiled one after the other with
# and without (one core each, side by side): the game library 147 to 129
# CPU-s, the engine 92 to 86, gameplay 71 to 64, the header's own compile
# included; the program's library (three batches) 18 to 20, so it has none.
set(ZOK_PCH_engine <cmath> <cstring> <string> <vector> [["core/Assert.h"]] [["core/math/MathConstants.h"]]
  [["core/string/String.h"]] [["core/serialize/SerializerObject.h"]] [["engine/actors/Actor.h"]]
  [["engine/adapters/GFXAdapter.h"]] [["engine/resources/ResourceManager.h"]] [["engine/frieze/Frise.h"]])
set(ZOK_PCH_gameplay <cmath> <cstring> <string> <vector> [["core/Assert.h"]] [["core/serialize/SerializerObject.h"]]
  [["engine/actors/Actor.h"]] [["engine/display/AnimLightComponent.h"]] [["engine/events/ActorEvents.h"]]
  [["engine/physics/PhysWorld.h"]] [["gameplay/events/GameplayEvents.h"]] [["gameplay/ai/AIUtils.h"]]
  [["gameplay/gameflow/GameManager.h"]] [["gameplay/physics/StickToPolylinePhysComponent.h"]]
  [["gameplay/links/LinkComponent.h"]])
set(ZOK_PCH_game <cmath> <cstring> <string> <vector> [["core/Assert.h"]] [["core/math/MathConstants.h"]]
  [["core/serialize/SerializerObject.h"]] [["engine/actors/Actor.h"]] [["engine/animation/AnimMarkerEvent.h"]]
  [["engine/display/AnimatedComponent.h"]] [["engine/display/AnimLightComponent.h"]] [["engine/events/ActorEvents.h"]]
  [["engine/physics/PhysWorld.h"]] [["engine/physics/PolyLine.h"]] [["engine/world/World.h"]]
  [["gameplay/ai/AIComponent.h"]] [["gameplay/ai/AIUtils.h"]] [["gameplay/events/GameplayEvents.h"]]
  [["gameplay/fx/FXControllerComponent.h"]] [["gameplay/gameflow/GameManager.h"]]
  [["gameplay/physics/StickToPolylinePhysComponent.h"]] [["game/events/Bor_GameplayStims.h"]]
  [["game/manager/Bor_GameManager.h"]] [["game/player/Bor_PlayerControllerComponent.h"]])
option(ZOK_LIBRARY_PCH "Precompile the headers most of each library's sources include (ZOK_PCH_<layer>)" OFF)
function(zok_library_pch target layer)
  if(ZOK_LIBRARY_PCH AND DEFINED ZOK_PCH_${layer})
    target_precompile_headers(${target} PRIVATE ${ZOK_PCH_${layer}})
  endif()
endfunction()

# Test files kept out of the other batches (their file-local names or the
# scene tests' disc and file-manager helpers meet other files' there) that
# compile together: each group one batch of its own instead of one compile
# a file (found by compiling them as one file, one file added at a time).
# A test program with groups has its other batches made by zok_unity, the
# same sources in the same order as CMake's own batches; a source added to
# it after zok_unity compiles on its own.
set(ZOK_UNITY_GROUPS engine_tests_solo_a engine_tests_solo_b core_tests_solo_a)
set(ZOK_UNITY_GROUP_engine_tests_solo_a
  tests/engine/actors/ActorTest.cpp
  tests/engine/scene/SceneTest.cpp
  tests/engine/events/EngineEventsTest.cpp
  tests/engine/managers/SceneManagerTest.cpp
  tests/engine/resources/PrefetchFactoryTest.cpp
  tests/engine/resources/TemplatePrefetchTest.cpp
  tests/engine/resources/ResourceBundleOrderTest.cpp
  tests/engine/resources/ResourceGroupCycleTest.cpp
  tests/engine/resources/ResourceGroupTest.cpp
  tests/engine/resources/ResourceTest.cpp
  tests/engine/scene/SubSceneActorTest.cpp
  tests/engine/scene/BaseObjectFactoryTest.cpp
  tests/engine/templates/TemplateDatabaseTest.cpp
  tests/engine/world/WorldTest.cpp
  tests/engine/animation/AnimDependenciesTest.cpp
  tests/engine/animation/AnimManagerTest.cpp
  tests/engine/animation/AnimPatchFrameTest.cpp
  tests/engine/animation/AnimRedirectTest.cpp
  tests/engine/animation/AnimTrackTest.cpp
  tests/engine/scene/SceneActivityTest.cpp
)
set(ZOK_UNITY_GROUP_engine_tests_solo_b
  tests/engine/managers/WorldManagerTest.cpp
  tests/engine/physics/PolyLineTest.cpp
  tests/engine/resources/LoadingSequenceTest.cpp
  tests/engine/resources/ResourceManagerTest.cpp
)
set(ZOK_UNITY_GROUP_core_tests_solo_a
  tests/core/archive/ArchiveMemoryTest.cpp
  tests/core/container/SafeArrayTest.cpp
  tests/core/file/FileServerTest.cpp
  tests/core/serialize/SerializerRecordTest.cpp
)

# A test program's batches hold ZOK_TEST_UNITY_BATCH sources (pass TEST).
function(zok_unity target)
  if(ZOK_UNITY)
    set(batch ${ZOK_UNITY_BATCH})
    if(ARGV1 STREQUAL "TEST")
      set(batch ${ZOK_TEST_UNITY_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${batch})
    # g++ takes a .cpp included by a batch for a header, and warns that a
    # class using a file-local (anonymous namespace) type "uses the anonymous
    # namespace": true of every test fixture, and harmless in one batch.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    foreach(file IN LISTS ZOK_UNITY_SKIP)
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    # The groups of this target's sources, if any: then every batch is a
    # group, the batches of ZOK_UNITY_BATCH made here in the sources' order.
    get_target_property(sources ${target} SOURCES)
    set(grouped "")
    foreach(group IN LISTS ZOK_UNITY_GROUPS)
      foreach(file IN LISTS ZOK_UNITY_GROUP_${group})
        if(${PROJECT_SOURCE_DIR}/${file} IN_LIST sources)
          list(APPEND grouped ${PROJECT_SOURCE_DIR}/${file})
          set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} PROPERTIES UNITY_GROUP ${group})
        endif()
      endforeach()
    endforeach()
    if(grouped)
      set(skipped "")
      foreach(file IN LISTS ZOK_UNITY_SKIP)
        list(APPEND skipped ${PROJECT_SOURCE_DIR}/${file})
      endforeach()
      set(count 0)
      foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|c)$" OR source IN_LIST grouped OR source IN_LIST skipped)
          continue()
        endif()
        math(EXPR index "${count} / ${batch}")
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${index})
        math(EXPR count "${count} + 1")
      endforeach()
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    endif()
  endif()
endfunction()

# How many shards each test program runs as (GTEST_TOTAL_SHARDS); programs
# not named here run whole.
set(ZOK_TEST_SHARDS_engine_tests 4)
set(ZOK_TEST_SHARDS_core_tests 2)
set(ZOK_TEST_SHARDS_adapters_wii_tests 2)
set(ZOK_TEST_SHARDS_sdk_tests 2)
# Cases a ThreadSanitizer build leaves out (a GoogleTest filter): the
# rasteriser's comparisons of its span loops with the general loop run on
# one thread, so they find nothing there, and they are most of sdk_tests'
# time under it. The other builds run them.
set(ZOK_TSAN_SKIP_sdk_tests "GXRasterFastPathTest.*")
# Shards of a test program in the ThreadSanitizer build only (instead of
# ZOK_TEST_SHARDS_<program>): app_tests starts the whole program some
# thirty times, the longest entry of the step; whole, it ran alone while
# the other core waited. Three, not two: GoogleTest deals the cases out in
# turn, and with two the longest cases (the damaged slot, the home-button
# menu's frame) fell in one shard, 29 of the 34 s of cases.
set(ZOK_TSAN_SHARDS_app_tests 3)

# One GoogleTest executable per layer, from every test source below
# tests/<folder>, linked to the layer's library, the extra libraries its
# tests use and the test support library. CTest runs it whole, or in a few
# shards (GTEST_SHARD_INDEX of GTEST_TOTAL_SHARDS), never one process per
# case: `ctest -R engine_tests` runs it, a failure prints the failing case.
function(zok_layer_tests layer)
  set(name ${layer}_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${ZOK_LAYER_DIR_${layer}}/*.cpp)
  if(NOT sources)
    return()
  endif()
  zok_layer_link_targets(links ${layer} ${layer} ${ZOK_TEST_USES_${layer}})
  add_executable(${name} ${sources})
  # The program's tests run over the program's own global new and delete;
  # the others route them to the C library.
  if(layer STREQUAL "app")
    set(global_new zok_app_memory)
  else()
    set(global_new zok_test_global_new)
  endif()
  target_link_libraries(${name} PRIVATE ${links} zok_test_support ${global_new} zok_test_case_reset
    GTest::gtest GTest::gtest_main ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE ZOK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Engine classes carry no RTTI; tests deriving from them must match.
  target_compile_options(${name} PRIVATE -fno-rtti)
  zok_test_source_flags(${name})
  zok_unity(${name} TEST)
  # One precompiled GoogleTest header for every test program: they share
  # their flags, so the first one's serves the others (about 3.5 CPU-s a
  # copy saved at -Og under the sanitizers).
  if(ZOK_TEST_PCH)
    get_property(pch_owner GLOBAL PROPERTY ZOK_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
      set_property(GLOBAL PROPERTY ZOK_TEST_PCH_OWNER ${name})
    endif()
  endif()
  zok_add_gtest(${name} ${name})
endfunction()

# Registers a GoogleTest program with CTest as TOTAL shards (ZOK_TEST_SHARDS_
# <target>, default 1): tests <name>_<i>of<n>, or <name> when whole.
function(zok_add_gtest name target)
  set(total 1)
  if(DEFINED ZOK_TEST_SHARDS_${target})
    set(total ${ZOK_TEST_SHARDS_${target}})
  endif()
  if(ZOK_TSAN AND DEFINED ZOK_TSAN_SHARDS_${target})
    set(total ${ZOK_TSAN_SHARDS_${target}})
  endif()
  set(args "")
  if(ZOK_TSAN AND DEFINED ZOK_TSAN_SKIP_${target})
    set(args --gtest_filter=-${ZOK_TSAN_SKIP_${target}})
  endif()
  if(total EQUAL 1)
    add_test(NAME ${name} COMMAND ${target} ${args})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS "${ZOK_TEST_LABELS}")
    return()
  endif()
  math(EXPR last "${total} - 1")
  foreach(index RANGE ${last})
    math(EXPR shown "${index} + 1")
    set(test ${name}_${shown}of${total})
    add_test(NAME ${test} COMMAND ${target} ${args})
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS "${ZOK_TEST_LABELS}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${total};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# The flags of test code (test cases, fuzz replay harnesses) in the sanitizer
# builds: ZOK_TEST_OPT, the UndefinedBehaviorSanitizer checks of
# ZOK_TEST_SANITIZE_SKIP left out, ZOK_TEST_ASAN_FLAGS and
# ZOK_TEST_DEBUG_INFO. The code under test keeps the libraries' flags.
function(zok_test_source_flags target)
  if((ZOK_SANITIZE OR ZOK_TSAN) AND ZOK_TEST_OPT)
    target_compile_options(${target} PRIVATE ${ZOK_TEST_OPT})
  endif()
  if(ZOK_SANITIZE AND ZOK_TEST_SANITIZE_SKIP)
    target_compile_options(${target} PRIVATE -fno-sanitize=${ZOK_TEST_SANITIZE_SKIP})
  endif()
  if(ZOK_SANITIZE AND ZOK_TEST_ASAN_FLAGS)
    target_compile_options(${target} PRIVATE ${ZOK_TEST_ASAN_FLAGS})
  endif()
  if(ZOK_SANITIZE AND ZOK_TEST_DEBUG_INFO)
    target_compile_options(${target} PRIVATE ${ZOK_TEST_DEBUG_INFO})
  endif()
endfunction()

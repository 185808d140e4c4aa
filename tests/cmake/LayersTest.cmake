cmake_minimum_required(VERSION 3.25)
# Configures the small two-folder tree with each planted include and checks what the layer check
# says: nothing for the sound tree (whose program includes its folder's widgets), the including
# file and the header for each fault.
set(cases
    "none|"
    "base|base/PlantedBase.cpp includes Core.h of app/"
    "core|app/PlantedCore.cpp of the core of app/ includes app/qt/Window.h of its widgets")
set(failed "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 plant)
    list(GET parts 1 expected)
    set(binary ${WORK}/${plant})
    file(REMOVE_RECURSE ${binary})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${binary} -DQUORLYN_SOURCE=${SOURCE} -DPLANT=${plant}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "\n" " " said "${err}")
    string(REGEX REPLACE "  +" " " said "${said}")
    if(expected STREQUAL "")
        if(NOT status EQUAL 0)
            list(APPEND failed "${plant}: the sound tree was refused: ${err}")
        endif()
    elseif(status EQUAL 0)
        list(APPEND failed "${plant}: configured although it should be refused")
    else()
        string(FIND "${said}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND failed "${plant}: refused without naming \"${expected}\": ${err}")
        endif()
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failed)
    list(JOIN failed "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "3 passed, 0 failed")

# Installs the build into a fresh prefix and starts the installed program: it must come with
# its content, menu entry and icon, and read its content from the prefix, not the checkout.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install exited with ${rc}")
endif()
foreach(file bin/riffhouse share/riffhouse/tuning.json share/riffhouse/settings.json
             share/applications/riffhouse.desktop
             share/icons/hicolor/scalable/apps/riffhouse.svg)
    if(NOT EXISTS ${WORK}/prefix/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(STRINGS ${WORK}/prefix/share/applications/riffhouse.desktop entry)
foreach(line "Exec=riffhouse" "Icon=riffhouse" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the menu entry lacks ${line}")
    endif()
endforeach()

# A venue renamed in the installed content shows that the program reads it from there.
file(READ ${WORK}/prefix/share/riffhouse/tuning.json tuning)
string(REPLACE "\"Garage\"" "\"Installed Garage\"" tuning "${tuning}")
file(WRITE ${WORK}/prefix/share/riffhouse/tuning.json "${tuning}")
file(WRITE ${WORK}/name.script "frames 2\nexpect @Sign.text == \"Installed Garage\"\n")
execute_process(COMMAND ${WORK}/prefix/bin/riffhouse --headless --skip-tutorial
                        --save ${WORK}/save.db --script ${WORK}/name.script
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed program exited with ${rc}: ${out}")
endif()

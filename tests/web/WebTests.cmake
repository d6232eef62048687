# Browser checks of the web package, in headless Chromium at a phone's size (./test builds the package
# into build/web/site first and names it in FLOCKSTEAD_WEB_SITE). They run with the system's Python,
# whose Selenium Debian installs.
set(FLOCKSTEAD_WEB_SITE "" CACHE PATH "The web package to check in the browser (build/web/site)")
if(FLOCKSTEAD_WEB_SITE AND NOT FLOCKSTEAD_SANITIZE)
    find_program(FLOCKSTEAD_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    add_test(NAME WebPage COMMAND ${FLOCKSTEAD_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/page_test.py
             ${FLOCKSTEAD_WEB_SITE} --screens ${CMAKE_BINARY_DIR}/screens --native $<TARGET_FILE:flockstead>)
    add_test(NAME WebNewGameAcceptance COMMAND ${FLOCKSTEAD_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tests/acceptance/run.py
             --web ${FLOCKSTEAD_WEB_SITE} ${CMAKE_SOURCE_DIR}/tests/acceptance/new_game.script)
    set_tests_properties(WebPage WebNewGameAcceptance PROPERTIES TIMEOUT 900)
endif()

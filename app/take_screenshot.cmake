# cmake -DPROGRAM=... -DDUMP=... -DPICTURE=... -P take_screenshot.cmake
# Opens the saved dump DUMP in PROGRAM headless and saves the window's picture to
# PICTURE. Fails when the program fails, shows a message or saves no picture, so
# that no picture of an error is ever installed.
file(REMOVE ${PICTURE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen BUSLENS_SCREENSHOT=${PICTURE} ${PROGRAM} ${DUMP}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR errors MATCHES "(^|\n)message:" OR NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "No picture of the window on ${DUMP} (exit status ${status}):\n${errors}")
endif()

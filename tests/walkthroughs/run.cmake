# Runs one walkthrough: escape --script SCRIPT on CONTENT, in the emptied data folder DATA (which is
# also the working folder, so pictures from `shot` land there). Fails when the script does.
# With KEEP on, DATA is kept as an earlier walkthrough left it.
# A first line "# options: ..." gives the script's own escape options; the folders they name
# (--content, --data-dir, --http-dir) are relative to the script's folder.
if(NOT KEEP)
  file(REMOVE_RECURSE ${DATA})
endif()
file(MAKE_DIRECTORY ${DATA})
file(READ ${SCRIPT} text LIMIT 4096)
string(REGEX MATCH "^[^\n]*" first "${text}")
set(options)
if(first MATCHES "^# options:(.*)$")
  separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
  get_filename_component(here ${SCRIPT} DIRECTORY)
  set(folder_next FALSE)
  foreach(word IN LISTS words)
    if(folder_next)
      get_filename_component(word ${word} ABSOLUTE BASE_DIR ${here})
      set(folder_next FALSE)
    elseif(word MATCHES "^--(content|data-dir|http-dir)$")
      set(folder_next TRUE)
    endif()
    list(APPEND options ${word})
  endforeach()
endif()
execute_process(COMMAND ${ESCAPE} --content ${CONTENT} --data-dir ${DATA} ${options} --script ${SCRIPT}
  WORKING_DIRECTORY ${DATA} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "walkthrough ${SCRIPT} failed (status ${status})")
endif()

# Runs one walkthrough: escape --script SCRIPT on CONTENT, in the emptied data folder DATA (which is
# also the working folder, so pictures from `shot` land there). Fails when the script does.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${ESCAPE} --content ${CONTENT} --data-dir ${DATA} --script ${SCRIPT}
  WORKING_DIRECTORY ${DATA} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "walkthrough ${SCRIPT} failed (status ${status})")
endif()

# Fails when a file includes what its layer may not use: engine/ neither the windows (shell/) nor their
# handlers (input/) nor Qt; input/, shell/, texts/ and app/ no Qt; the platform core no backend.
function(forbid dir pattern why)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})")
    if(hits)
      message(SEND_ERROR "${f}: ${why}: ${hits}")
    endif()
  endforeach()
endfunction()

forbid(engine "shell/|input/|tests/|platform/(qt|headless)/|Q" "the calculator sees its display only")
forbid(input "Q|platform/(qt|headless)/" "handlers use the platform model, not a backend")
forbid(shell "Q|platform/(qt|headless)/" "the windows use the platform model, not a backend")
forbid(texts "Q|platform/|engine/|input/|shell/" "the text sets stand alone")
forbid(app "Q" "the programs start a backend through its Qt-free entry")

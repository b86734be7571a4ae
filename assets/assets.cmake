# Copies each edition's data files into its program folder: the common files and the edition's own.
# One copy rule per file, so that a changed source file is copied again and nothing else is.
foreach(ed en zh)
  file(GLOB asset_files_${ed} CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/common/* ${CMAKE_CURRENT_LIST_DIR}/${ed}/*)
  set(asset_outputs_${ed})
  foreach(src ${asset_files_${ed}})
    get_filename_component(name ${src} NAME)
    set(dst ${DATA_DIR_${ed}}/${name})
    add_custom_command(OUTPUT ${dst}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_DIR_${ed}}
                       COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
                       DEPENDS ${src}
                       COMMENT "Copying ${ed}/${name}" VERBATIM)
    list(APPEND asset_outputs_${ed} ${dst})
  endforeach()
  add_custom_target(assets_${ed} ALL DEPENDS ${asset_outputs_${ed}})
endforeach()

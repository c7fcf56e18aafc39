# Files the programs read from their own folder: the database scripts (db/),
# everything under resources/ (language files, help topics, report templates, the
# embedded engine's configuration) and the engine's character sets module.
# They are copied beside the programs and beside the test programs, and copied
# again whenever one changes.
file(GLOB KAL_DB_RUNTIME CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/db/*.sql ${CMAKE_SOURCE_DIR}/db/*.sh)
file(GLOB_RECURSE KAL_RESOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*)

# The embedded engine, pointed at resources/firebird, looks for the character
# sets' module under that folder: a copy of the system's (a link is not taken).
find_file(KAL_FBINTL libfbintl.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0/intl /usr/lib/firebird/3.0/intl
    NO_DEFAULT_PATH REQUIRED)

set(runtime_outputs)
foreach(out_dir ${KAL_RUNTIME_DIR} ${CMAKE_BINARY_DIR}/tests/bin)
    set(target_file ${out_dir}/firebird/intl/libfbintl.so)
    add_custom_command(OUTPUT ${target_file}
        COMMAND ${CMAKE_COMMAND} -E copy ${KAL_FBINTL} ${target_file}
        DEPENDS ${KAL_FBINTL} VERBATIM)
    list(APPEND runtime_outputs ${target_file})
    foreach(file ${KAL_DB_RUNTIME})
        get_filename_component(file_name ${file} NAME)
        set(target_file ${out_dir}/db/${file_name})
        add_custom_command(OUTPUT ${target_file}
            COMMAND ${CMAKE_COMMAND} -E copy ${file} ${target_file}
            DEPENDS ${file} VERBATIM)
        list(APPEND runtime_outputs ${target_file})
    endforeach()
    foreach(relative ${KAL_RESOURCES})
        set(target_file ${out_dir}/${relative})
        add_custom_command(OUTPUT ${target_file}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/${relative} ${target_file}
            DEPENDS ${CMAKE_SOURCE_DIR}/resources/${relative} VERBATIM)
        list(APPEND runtime_outputs ${target_file})
    endforeach()
endforeach()
add_custom_target(kal_runtime_files DEPENDS ${runtime_outputs})

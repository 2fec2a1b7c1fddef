# All presets share one folder of generated content.
set(RILOBIX_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(RILOBIX_GENERATED_DIR ${PROJECT_SOURCE_DIR}/build/content)

# The distribution's interpreter is the one that sees the python3-* packages.
find_program(RILOBIX_PYTHON python3 HINTS /usr/bin REQUIRED)

add_custom_target(content ALL
  COMMAND ${RILOBIX_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/build_content.py
          ${RILOBIX_CONTENT_DIR} ${RILOBIX_GENERATED_DIR}
  COMMENT "Bringing the generated content up to date")

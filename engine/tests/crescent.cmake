# The crescent table's test reads Iran's record of month starts from tools/data.
if(TARGET kavra_crescent_test)
  target_compile_definitions(kavra_crescent_test PRIVATE
    KAVRA_IRAN_LUNAR_MONTHS="${PROJECT_SOURCE_DIR}/tools/data/iran-lunar-months.txt")
endif()

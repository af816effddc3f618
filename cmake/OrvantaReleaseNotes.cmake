# The release notes live in one place, packaging/changelog (the Debian
# changelog). orvanta_release_notes(CHANGELOG OUT_VAR) checks that its newest
# entry is this version and sets OUT_VAR to the AppStream <release> elements
# of all its entries, newest first, for the metainfo.
function(orvanta_release_notes changelog out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(READ "${changelog}" text)
  # A semicolon would split the list of lines; it comes back as XML.
  string(REPLACE ";" "{semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(releases "")
  set(newest "")
  set(items "")
  set(item "")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  foreach(line IN LISTS lines)
    string(REPLACE "&" "&amp;" line "${line}")
    string(REPLACE "<" "&lt;" line "${line}")
    string(REPLACE ">" "&gt;" line "${line}")
    string(REPLACE "{semicolon}" ";" line "${line}")
    if(line MATCHES "^orvanta \\(([^)]+)\\) ")
      set(version "${CMAKE_MATCH_1}")
      if(newest STREQUAL "")
        set(newest "${version}")
      endif()
    elseif(line MATCHES "^  \\* (.*)")
      # A bullet starts an item; the indented lines below it continue it.
      if(NOT item STREQUAL "")
        string(APPEND items "          <li>${item}</li>\n")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      # The trailer ends the entry; its date becomes YYYY-MM-DD.
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      set(day "0${CMAKE_MATCH_1}")
      string(REGEX MATCH "..$" day "${day}")
      math(EXPR month "${month} + 101")
      string(SUBSTRING "${month}" 1 2 month)
      string(APPEND items "          <li>${item}</li>\n")
      string(APPEND releases "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                             "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
                             "    </release>\n")
      set(items "")
      set(item "")
    endif()
  endforeach()

  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest entry of ${changelog} is version '${newest}', the project's version is "
                        "${PROJECT_VERSION}: a release needs its entry there.")
  endif()
  string(STRIP "${releases}" releases)
  set(${out_var} "${releases}" PARENT_SCOPE)
endfunction()

rootProject.name = "codeapp"
include(":app", ":feature")
